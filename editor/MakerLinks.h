#pragma once

// The maker's addresses: the About window, the Test window and the HTML export wizard all take
// them from here.
namespace editor {

inline constexpr char MakerWebPage[] = "http://wendrel.example/";
inline constexpr char MakerEmail[] = "mail@wendrel.example";
inline constexpr char MakerFeedbackPage[] = "http://wendrel.example/feedback/";

} // namespace editor
