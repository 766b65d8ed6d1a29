#pragma once
// Text helpers shared by the bus back ends.
#include <string>
#include <string_view>
#include <vector>

namespace lib488 {

// Fields between the separators, empty ones kept; an empty text is one empty field.
std::vector<std::string> SplitText(std::string_view text, char separator);
// The text without any of the given characters at either end.
std::string TrimChars(std::string_view text, std::string_view characters);
// Ends a reply of count received bytes: a final line feed becomes the terminator, otherwise the
// terminator goes after the last byte. The buffer must hold count + 1 bytes.
void StripNewline(char* buffer, unsigned count);
// The length of a reply of count received bytes without a final line feed, as the caller will see it.
unsigned ReplyLength(const char* buffer, unsigned count);
// Ends a reply that a driver says is reported bytes long in a buffer of size bytes (size >= 1): a count
// beyond the buffer is cut to size - 1 first. Returns the count kept.
unsigned TerminateReply(char* buffer, unsigned size, unsigned reported);
std::string ToLowerAscii(std::string_view text);

}
