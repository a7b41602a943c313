#pragma once

// A screen's own sprite sheet: "<name>.plist" with its picture "<name>.png".
// A screen loads it when it is constructed and unloads it when it is
// destroyed, so the frame and texture caches hold only what is on screen
// (and the main sheet, which stays for the whole run).
//
// Loads are counted per sheet: two screens of one kind can live at once (the
// leaving one under a fade, or one made for a scene change that was refused),
// and the first to go must not take the other's frames with it.
class ScreenSheet {
public:
    ScreenSheet() = delete;

    // Adds the sheet's frames to the frame cache (a loaded sheet is kept) and
    // counts one more user.
    static void load(const char* name);
    // Counts one user less; the last one removes the sheet's frames from the
    // frame cache and its picture from the texture cache. Sprites still
    // showing them keep their own reference.
    static void unload(const char* name);
    // Screens alive that loaded this sheet.
    static int getUseCount(const char* name);
};
