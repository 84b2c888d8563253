// How the message box splits a message into pages.
#pragma once

#include <string>

namespace velto {

// A page: the message wrapped to the box's width with the blanks at its start removed, as many
// whole lines as fit in the box's height; and the rest of the message for the next page, in
// reading order (empty when none).
struct MessagePage {
    std::string text;
    std::string rest;
};
MessagePage message_page(const std::string& message);

}  // namespace velto
