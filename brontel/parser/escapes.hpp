// Character and string escapes: the value of what is written between a literal's quotes.
#pragma once

#include <string>
#include <string_view>

namespace Brontel::Parser::Escapes {

// The one character that the content of a character literal stands for; a
// blank when Error is set. Error is empty on success, else the first error's
// message. Never raises.
char Decode_Character(std::string_view content, std::string& error);

// The value of the content of a string literal, or the value decoded before
// the first error, into Result. Error as above. Never raises.
void Decode_String(std::string_view content, std::string& result, std::string& error);

}  // namespace Brontel::Parser::Escapes
