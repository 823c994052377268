#pragma once
// The help key most masks bind on their key bar.
namespace qz4 {

// F9 on the key bar opens the online help (routine 509).
void bind_help_key();

} // namespace qz4
