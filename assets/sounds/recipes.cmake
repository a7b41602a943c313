# The four sound effects, each one sox synthesis chain (see `man sox`, effect
# "synth"). Output is 44.1 kHz, 16-bit, mono WAV. Every chain ends with a fade
# (no click at the end) and "norm -3" (peak at -3 dBFS, well clear of clipping).
# To change a sound, edit its chain and rebuild the `assets` target.

# A soft two-partial blip for every button.
set(SOUND_SE_Enter
  "synth 0.085 sine 1320 sine 2640 remix 1v0.8,2v0.2 fade q 0.002 0.085 0.065 norm -3")

# Picking up a line: a short rising "bloop".
set(SOUND_SE_Slide_On
  "synth 0.11 sine 480:940 sine 960:1880 remix 1v0.85,2v0.15 fade q 0.004 0.11 0.08 norm -3")

# Putting it down: a falling tone over a soft low knock.
set(SOUND_SE_Slide_Off
  "synth 0.14 sine 900:430 sine 170:90 remix 1v0.6,2v0.6 fade q 0.002 0.14 0.11 norm -3")

# Goal matched: a plucked C-major arpeggio (C6 E6 G6 C7), its top softened
# and a little room added.
set(SOUND_SE_Success
  "synth 0.85 pluck C6 pluck E6 pluck G6 pluck C7 delay 0 0.08 0.16 0.24 remix - lowpass 5000 reverb 25 50 60 fade q 0.002 0.85 0.35 norm -3")

set(SLIDORA_SOUNDS SE_Enter SE_Slide_On SE_Slide_Off SE_Success)
