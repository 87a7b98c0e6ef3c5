#pragma once

// The maker's addresses: the About window, the Test window and the HTML export wizard all take
// them from here.
namespace editor {

inline constexpr char MakerWebPage[] = "http://wendrel.test/";
inline constexpr char MakerEmail[] = "mail@wendrel.test";
inline constexpr char MakerFeedbackPage[] = "http://wendrel.test/feedback/";

} // namespace editor
