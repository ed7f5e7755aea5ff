/*
 * Simulates a serial port on a bench of numbered ports, fed by a SimulatedInstrument and timed on
 * the clock's monotonic readings. Seconds maps those readings onto the instrument's time scale and
 * never goes back, and Pass sleeps the clock while adding the same time to that scale. Output
 * passes its bytes to the instrument and lets their line time pass; reads pull what the instrument
 * has sent by now into buffer_. Each operation that succeeds adds a journal line stamped with
 * local_.
 */
#include "doubles/LoopbackComm.h"

#include <algorithm>
#include <cstdio>

namespace tav {

namespace {

// Two hex digits per byte, separated by spaces: "\x02\x05" gives "02 05"; buf holds a space, two
// digits and the terminator.
std::string Hex(const std::string& bytes) {
    std::string out;
    char buf[4];
    for (unsigned char c : bytes) {
        std::snprintf(buf, sizeof buf, out.empty() ? "%02X" : " %02X", c);
        out += buf;
    }
    return out;
}

}  // namespace

LoopbackComm::LoopbackComm(SimulatedInstrument& instrument, Clock& clock)
    : instrument_(&instrument), clock_(clock), settings_(*ParseSerialSettings(settingsText_)) {
    // Seconds() starts at zero from this reading until KeepUpWith moves it on.
    origin_ = ClockSeconds();
    KeepUpWith(instrument);
}

void LoopbackComm::ConnectInstrument(SimulatedInstrument& instrument) {
    instrument_ = &instrument;
    KeepUpWith(instrument);
}

void LoopbackComm::KeepUpWith(const SimulatedInstrument& instrument) {
    // An instrument 5 s ahead moves origin_ back by 5 s and local_ and lastReading_ on by 5 s, so
    // Seconds() returns 5 s; one behind is left alone.
    const double behind = instrument.Time() - Seconds();
    if (behind <= 0) return;
    origin_ -= behind;
    lastReading_ += behind;
    local_ += behind;
}

double LoopbackComm::ClockSeconds() { return clock_.MonotonicMs() / 1000.0; }

double LoopbackComm::Seconds() {
    // The time this control let pass itself is known exactly, so a byte's line time is not lost
    // to the rounding of a clock reading.
    double reading = ClockSeconds() - origin_;
    // local_ follows a clock reading only when that reading is newer than the last one, and never
    // drops below time already passed through Pass.
    if (reading > lastReading_) {
        lastReading_ = reading;
        local_ = std::max(local_, reading);
    }
    return local_;
}

void LoopbackComm::Pass(double ms) {
    if (ms <= 0) return;
    clock_.Sleep(ms);
    // The same amount goes onto local_ exactly, so the line time of the bytes is not lost to
    // rounding.
    local_ += ms / 1000.0;
}

void LoopbackComm::SetPortPresent(int port, bool present) {
    if (present) {
        ports_.insert(port);
        return;
    }
    ports_.erase(port);
    // Bringing the port back later does not clear dead_; only SetPortOpen does.
    if (open_ && openPort_ == port) dead_ = true;
}

void LoopbackComm::PullPortAfterBytes(int port, int bytes, bool staysAway) {
    if (bytes < 0) pullAfter_.erase(port);
    else pullAfter_[port] = bytes;
    if (staysAway) pulledAway_.insert(port);
    else pulledAway_.erase(port);
}

void LoopbackComm::SetSettingsRefusal(int port, const std::string& why) {
    if (why.empty()) settingsRefusals_.erase(port);
    else settingsRefusals_[port] = why;
}

CommResult LoopbackComm::Failure(const std::string& why) {
    CommResult failure = CommResult::Fail(why);
    // A CommResult that tests true is success, so only the first failure since the port opened is
    // kept as its fault.
    if (fault_) fault_ = failure;
    return failure;
}

void LoopbackComm::SetOpenRefusal(int port, const std::string& why) {
    if (why.empty()) refusals_.erase(port);
    else refusals_[port] = why;
}

void LoopbackComm::Note(std::string line) {
    journal_.push_back(std::move(line));
    journalTimes_.push_back(local_ * 1000.0);  // as of the control's latest reading
}

CommResult LoopbackComm::SetSettings(const std::string& settings) {
    auto parsed = ParseSerialSettings(settings);
    // A setting that does not parse fails without becoming the port's fault, open or closed.
    if (!parsed) return CommResult::Fail("Invalid port settings \"" + settings + "\".");
    if (open_ && !DeviceThere()) return Gone();
    // A refusal applies here only while open; a closed port meets it at the next open.
    if (auto refused = settingsRefusals_.find(openPort_); open_ && refused != settingsRefusals_.end())
        return Failure(refused->second);
    Pull();  // bytes already arrived were heard at the old speed
    settings_ = *parsed;
    settingsText_ = settings;
    Note("settings " + settings);
    return CommResult::Ok();
}

CommResult LoopbackComm::SetPortOpen(bool open) {
    if (open) {
        if (open_) return CommResult::Fail("Port already open.");
        // The checks run in order: already open, port absent, open refusal, settings refusal.
        if (ports_.count(CommPort) == 0)
            return CommResult::Fail("COM" + std::to_string(CommPort) + " is the bench's port " +
                                    std::to_string(CommPort) + ": no such device.");
        if (auto refusal = refusals_.find(CommPort); refusal != refusals_.end())
            return CommResult::Fail(refusal->second);
        if (auto refused = settingsRefusals_.find(CommPort); refused != settingsRefusals_.end())
            return CommResult::Fail(refused->second);
        open_ = true;
        openPort_ = CommPort;
        dead_ = false;
        fault_ = CommResult::Ok();
        buffer_.clear();
        // What the instrument sent while the port was closed was heard by nobody.
        if (InstrumentOnLine()) instrument_->TakeOutput(Seconds(), settings_.baud);
        Note("open " + std::to_string(CommPort) + " " + settingsText_);
        return CommResult::Ok();
    }
    if (!open_) return CommResult::Fail("Port not open.");
    open_ = false;
    dead_ = false;
    // Closing does not ask whether the device is there, so a dead descriptor can always be closed.
    fault_ = CommResult::Ok();
    buffer_.clear();
    Note("close");
    return CommResult::Ok();
}

CommResult LoopbackComm::Output(const std::string& bytes) {
    if (!open_) return CommResult::Fail("Port not open.");
    if (!DeviceThere()) return Gone();
    std::string sent = bytes;
    bool pulled = false;
    if (auto pull = pullAfter_.find(openPort_); pull != pullAfter_.end()) {
        // With 2 bytes left, sending 1 leaves 1; then sending 2 cuts them to 1 and the device goes
        // after it.
        pulled = static_cast<int>(sent.size()) >= pull->second;
        if (pulled) {
            sent.resize(static_cast<size_t>(pull->second));
            pullAfter_.erase(pull);
        } else {
            pull->second -= static_cast<int>(sent.size());
        }
    }
    if (!sent.empty()) {
        // A machine that did not run the program for a while: the bytes reach the line later.
        for (auto stall = stalls_.begin(); stall != stalls_.end();) {
            // Every counter drops by the whole Output's size; a stall that reaches zero or below
            // delays the whole Output before the instrument hears any of it.
            stall->first -= static_cast<int>(sent.size());
            if (stall->first > 0) {
                ++stall;
                continue;
            }
            Pass(stall->second);
            stall = stalls_.erase(stall);
        }
        if (onOutput) onOutput(sent);
        // Bytes on a port without the instrument are still journaled and still take line time.
        if (openPort_ == instrumentPort_) instrument_->Feed(sent, Seconds(), settings_.baud);
        Note("out " + Hex(sent));
        // Synchronous: the bytes are on the line when Output returns.
        Pass(sent.size() * CharacterSeconds(settings_) * 1000.0);
    }
    if (pulled) {
        dead_ = true;
        if (pulledAway_.erase(openPort_) > 0) ports_.erase(openPort_);
    }
    // A cut-short Output reports the device gone, though its first bytes were sent.
    if (sent.size() < bytes.size()) return Gone();
    return CommResult::Ok();
}

void LoopbackComm::Pull() {
    if (InstrumentOnLine()) buffer_ += instrument_->TakeOutput(Seconds(), settings_.baud);
}

bool LoopbackComm::ReadableNow() {
    if (!open_) {
        lastRead_ = CommResult::Fail("Port not open.");
        return false;
    }
    if (!DeviceThere()) {
        lastRead_ = Gone();
        return false;
    }
    lastRead_ = CommResult::Ok();
    Pull();
    return true;
}

std::string LoopbackComm::Input() {
    std::string taken;
    if (ReadableNow()) {
        // An InputLen of 0 takes the whole buffer.
        size_t n = InputLen > 0 ? std::min<size_t>(InputLen, buffer_.size()) : buffer_.size();
        taken = buffer_.substr(0, n);
        buffer_.erase(0, n);
    }
    // Time passes even when the port cannot be read, so a loop polling a closed or dead port still
    // moves the clock.
    Pass(pollMs_);
    return taken;
}

int LoopbackComm::InBufferCount() {
    int count = ReadableNow() ? static_cast<int>(buffer_.size()) : 0;
    Pass(pollMs_);
    return count;
}

void LoopbackComm::ClearInBuffer() {
    // Pulling first drops the bytes already arrived; bytes still on the line arrive later.
    if (!ReadableNow()) return;
    buffer_.clear();
    Note("clear");
}

}  // namespace tav
