#pragma once
// The mail link of "Send feedback...": the address, the subject and a body that carries the program's version
// and the connected counter's identification. Every text put into the link is percent-encoded, so nothing in
// an identification reply can add header fields or break the link.
#include <string>

namespace ui::model {

// Percent-encodes UTF-8 text for a mail link: letters, digits and "-._~" stay, every other byte becomes %XX.
std::wstring PercentEncode(const std::string& utf8);

// version and identification are the engine's narrow texts (ASCII from the version resource and the counter).
std::wstring BuildFeedbackLink(const std::wstring& address, const std::string& version,
                               const std::string& identification);

}
