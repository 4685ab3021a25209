// Test helpers for the token interface: the stream after layout as text, and a fixture collecting diagnostics.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "brontel/foundations/compilation_state.hpp"
#include "brontel/foundations/errors.hpp"
#include "brontel/foundations/sources.hpp"
#include "brontel/parser/lexical.hpp"

namespace Test_Support {

// The current session's outputs from the current token to the end of the
// text, consumed, separated by blanks: a raw token by its text ("{!", ";!"
// and "}!" for explicit braces and semicolons), a virtual one as "{", ";" or
// "}", the end of the text as "EOF".
inline std::string Stream_To_End() {
  namespace X = Brontel::Parser::Lexical;
  std::string result;
  for (int steps = 0; steps < 1'000'000; ++steps) {
    if (!result.empty()) result += ' ';
    const Brontel::Parser::Token_Kind kind = X::Current_Kind();
    if (kind == Brontel::Parser::TOK_END_OF_FILE && !X::Current_Is_Virtual()) return result + "EOF";
    result += X::Current_Text();
    if (!X::Current_Is_Virtual() && (kind == Brontel::Parser::TOK_LEFT_BRACE || kind == Brontel::Parser::TOK_SEMI ||
                                     kind == Brontel::Parser::TOK_RIGHT_BRACE)) {
      result += '!';
    } else if (X::Current_Is_Virtual()) {
      result += kind == Brontel::Parser::TOK_LEFT_BRACE ? "{" : kind == Brontel::Parser::TOK_SEMI ? ";" : "}";
    }
    X::Advance();
  }
  ADD_FAILURE() << "the stream never reached its end";
  return result;
}

// Opens TEXT as the source of the supplied module NAME.
inline void Open_Module_Text(std::string_view text, std::string_view name = "Layout.Test", std::string_view origin = "") {
  Brontel::Sources::Supply(name, text, origin);
  Brontel::Parser::Lexical::Open_Source(Brontel::Sources::Supplied_Path(name));
}

// The stream after layout of TEXT read as a module source.
inline std::string Module_Stream(std::string_view text) {
  Open_Module_Text(text);
  std::string result = Stream_To_End();
  Brontel::Parser::Lexical::Close_Source();
  return result;
}

// Collects the diagnostics of each test silently and closes the sessions it
// left open.
// Each test in a fresh compilation state, so that its sessions, tables and
// diagnostics go with it.
class Diagnostics_Test : public ::testing::Test {
 protected:
  void SetUp() override { Brontel::Errors::Begin_Collect(false); }
  void TearDown() override { Brontel::Errors::End_Collect(); }

 private:
  Brontel::Compilation::State state;
  Brontel::Compilation::Activation active{state};

 protected:
  // The collected diagnostics, each as its printed form.
  static std::vector<std::string> Printed() {
    std::vector<std::string> result;
    for (const auto& d : Brontel::Errors::Diagnostics()) result.push_back(Brontel::Errors::Format(d));
    return result;
  }
};

}  // namespace Test_Support
