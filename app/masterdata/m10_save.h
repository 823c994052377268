#pragma once
// The period rules of the aid-rate periods: the period before a begin, the
// latest period met at a save, and the save itself (routines 68, 550, 551).
#include <string>

namespace qz4 {

// A period of the same person and family code, as read.
struct predecessor {
    bool found = false;
    double begin = 0, end = 0;
    std::string record;  // the BHSATZ record text
};

// The period with the latest begin before `begin` of the person and code
// (the record before the key person + code + begin in key-1 order).
predecessor m10_period_before(double person, const std::string& code, double begin);

// What the latest period of the person and code means for the period saved
// from `begin` (routine 550): the record being saved is never its own
// predecessor, so the latest other period is looked at. An open one that
// began before the saved begin is to be ended; a closed one that ends
// after the saved begin refuses the save.
struct latest_period {
    bool open = false;    // an open predecessor (begin noted)
    bool closed = false;  // a closed predecessor reaching past the begin
    double begin = 0, end = 0;
};
latest_period m10_latest_period(double person, const std::string& code, double begin);

// Registers routines 68 and 550.
void m10_save_register();

} // namespace qz4
