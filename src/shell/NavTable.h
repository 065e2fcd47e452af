#pragma once
// The navigation screen's sections, image buttons and links as data. Lengths
// in twips; button and link positions relative to their panel.

#include "shell/Gate.h"

#include <vector>

namespace shell::nav
{

struct Section {
    const char *label;   // "lblcggl"
    const char *caption; // "采 购 管 理"
    int labelTop;
    int barTop;        // where the highlight bar stands when selected
    const char *panel; // "PicCggl"
    unsigned tint;     // 0xRRGGBB of the drawn panel and button pictures
    bool needsGoLive;  // greyed before go-live
};

enum class Opening { List, Modal, NonModal };

struct Button {
    const char *panel;
    const char *name;
    const char *caption;
    int left;
    int top;
    Gate gate;
    const char *window;
    Opening opening;
    const char *icon;        // theme icon name of the picture
    bool keepHoverAfterOpen; // the restore button keeps its look after its dialog
};

enum class LinkKind { Report, MasterData };

struct Link {
    const char *panel;
    const char *name;
    const char *caption;
    int left;
    int top;
    int position; // permission position
    const char *window;
    LinkKind kind;
};

const std::vector<Section> &sections();
const std::vector<Button> &buttons();
const std::vector<Link> &links();
// The buttons a panel returns to their normal look, in order.
std::vector<const Button *> panelButtons(const char *panel);

} // namespace shell::nav
