// The calculator face as data: the panels of the main window and the place of every control
// on them, in pixels, for every front end that draws the face. Captions, hints and key pairs
// are not here: the buttons that call TeclaProc take them from the key table by control name,
// the tool buttons from the shell's command table.
#pragma once

#include <span>
#include <string_view>

struct FacePanel {
    std::string_view name;
    int x, y, width, height;
};

enum class ControlKind { Button, Label };

// One control: its object name, the index of its panel in FacePanels(), its place on the
// panel and, for a picture button, the name of its picture.
struct FaceControl {
    std::string_view name;
    ControlKind kind;
    int panel;
    int x, y, width, height;
    const char *picture;
};

// The panel of FacePanels() drawn as the black strip between the analysis keys and the number
// keys, with no frame.
inline constexpr int StripPanel = 1;

// The client area of the main window.
inline constexpr int FaceWidth = 245;
inline constexpr int FaceHeight = 408;

std::span<const FacePanel> FacePanels();
std::span<const FaceControl> FaceControls();
