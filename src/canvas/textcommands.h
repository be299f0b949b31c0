#pragma once
// Ids of the text commands that only the page canvas carries out while the
// in-place editor is open. The format bar's own ids (bold, alignment,
// colours, font fields) are in shell/commandids.h.
namespace textcmd {

inline constexpr int Strikeout = 32970;
inline constexpr int Superscript = 32971;
inline constexpr int Subscript = 32972;
inline constexpr int Font = 57696;
inline constexpr int Symbol = 32957;
inline constexpr int RemoveFormatting = 32933;
inline constexpr int RemoveLink = 52979;

} // namespace textcmd
