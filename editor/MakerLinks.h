#pragma once

// The maker's addresses, in one place: the About window, the Test window and the HTML export
// wizard show them.
namespace editor {

inline constexpr char kMakerWebPage[] = "http://wendrel.test/";
inline constexpr char kMakerEmail[] = "mail@wendrel.test";
inline constexpr char kMakerFeedbackPage[] = "http://wendrel.test/feedback/";

} // namespace editor
