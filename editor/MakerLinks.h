#pragma once

// The maker's addresses that the windows ask the shell to open.
namespace editor {

inline constexpr const char* MakerWebPage = "https://www.wendrel.example/morvane/";
inline constexpr const char* MakerEmail = "morvane@wendrel.example";
inline constexpr const char* MakerFeedbackPage =
    "https://www.wendrel.example/morvane/feedback.html";

} // namespace editor
