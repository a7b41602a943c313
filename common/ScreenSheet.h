#pragma once

// A screen's own sprite sheet: "<name>.plist" with its picture "<name>.png".
// A screen loads it when it is constructed and unloads it when it is
// destroyed, so the frame and texture caches hold only what is on screen
// (and the main sheet, which stays for the whole run).
class ScreenSheet {
public:
    ScreenSheet() = delete;

    // Adds the sheet's frames to the frame cache (a loaded sheet is kept).
    static void load(const char* name);
    // Removes the sheet's frames from the frame cache and its picture from
    // the texture cache; sprites still showing them keep their own reference.
    static void unload(const char* name);
};
