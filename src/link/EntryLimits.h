#pragma once

// Limits of the central system that both sides of an entry keep to.
namespace EntryLimits {

// The longest remark text one RM element takes.
constexpr int kRemarkText = 124;
// The longest entry the central system reads.
constexpr int kEntry = 512;

} // namespace EntryLimits
