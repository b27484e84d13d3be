#pragma once

#include <string_view>

// The replay page with its style and script inline, {{title}} and {{data}} still to be filled.
extern const std::string_view kReplayTemplate;
