/*
 * Simulates the instrument as a discrete-event model driven by the caller's clock. Feed turns
 * incoming bytes into timed arrivals. Advance replays arrivals and timers in time order through
 * the loader or command handlers. Send queues outgoing bytes as timed departures, and TakeOutput
 * hands back those that are due, re-heard at the receiver's speed. A scan command starts a
 * transfer in which blocks go out one at a time, each waiting for its acknowledgement, while
 * parameter blocks are collected byte by byte and end only on a pause timer.
 */
#include "simulator/SimulatedInstrument.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "simulator/LineSpeed.h"

namespace tav {

namespace {

constexpr uint8_t kParameterCommand = 0x01;
constexpr uint8_t kParameterReply = 0x06;
constexpr uint8_t kBlockAck = 0x05;
constexpr uint8_t kWirelessStart = 0x08;
constexpr uint8_t kWirelessStop = 0x04;
constexpr uint8_t kModeScan = 2, kModeRead = 48, kModeErase = 64;
// The two parameter block lengths that are accepted: 12 bytes set six words, 6 bytes set the first
// three.
constexpr int kLongBlockBytes = 12, kShortBlockBytes = 6;
// Stands for an empty queue, so it never wins a comparison of event times.
constexpr double kNever = std::numeric_limits<double>::infinity();
// Times computed along different paths may differ in the last bits.
constexpr double kSlack = 1e-9;

// Big-endian 16-bit word: bytes 0x01, 0x2C give 300. The caller must ensure that at + 1 is in
// range.
int Word(const std::vector<uint8_t>& bytes, size_t at) { return bytes[at] * 256 + bytes[at + 1]; }

}  // namespace

SimulatedInstrument::SimulatedInstrument(InstrumentOptions options) : options_(std::move(options)) {
    if (options_.startInLoader) {
        stage_ = InstrumentStage::LoaderIdle;
        StartBeacon();
    }
}

// ---- time and the line -------------------------------------------------------------------

void SimulatedInstrument::Advance(double now) {
    // Kept so that a beacon handled late can tell how far this advance reaches.
    advanceTarget_ = now;
    for (;;) {
        double nextByte = arrivals_.empty() ? kNever : arrivals_.front().at;
        auto timer = std::min_element(timers_.begin(), timers_.end(),
                                      [](const Timer& a, const Timer& b) { return a.at < b.at; });
        double nextTimer = timer == timers_.end() ? kNever : timer->at;
        double next = std::min(nextByte, nextTimer);
        // Events up to now plus the slack count as due, so times computed along different paths
        // still match.
        if (next > now + kSlack) break;
        // An overdue event is handled at the current time, so now_ never goes backwards.
        now_ = std::max(now_, next);
        // On a tie the byte goes first. A byte arriving just as the parameter pause expires thus
        // still joins the block, because HandleParameterByte cancels that pause.
        if (nextByte <= nextTimer) {
            uint8_t b = arrivals_.front().byte;
            arrivals_.pop_front();
            // A silent instrument still drains its queues; it just never reacts.
            if (!options_.faults.silent) HandleByte(b);
        } else {
            // Copied before erasing, because the handler may schedule timers and so change the
            // vector the iterator points into.
            Timer t = *timer;
            timers_.erase(timer);
            if (!options_.faults.silent) HandleTimer(t);
        }
    }
    now_ = std::max(now_, now);
}

// Departures are included, although Advance does not consume them, so the caller wakes in time to
// collect output that falls due.
double SimulatedInstrument::NextEventTime() const {
    double next = kNever;
    if (!arrivals_.empty()) next = std::min(next, arrivals_.front().at);
    if (!departures_.empty()) next = std::min(next, departures_.front().at);
    for (const Timer& t : timers_) next = std::min(next, t.at);
    return next;
}

bool SimulatedInstrument::InLoader() const {
    return stage_ != InstrumentStage::Running && stage_ != InstrumentStage::MasterRunning;
}

int SimulatedInstrument::LineBaud() const {
    switch (stage_) {
        case InstrumentStage::LoaderIdle:
        case InstrumentStage::LoaderAwake:
        case InstrumentStage::SlaveWake:
            return kLoaderBaud;
        default:
            return kFastBaud;
    }
}

// Advance runs first so the stage and line speed are those at the moment the bytes arrive; bytes
// fed while the link is down are dropped after that.
void SimulatedInstrument::Feed(std::string_view bytes, double now, int senderBaud) {
    Advance(now);
    if (!linkUp_ || bytes.empty()) return;
    // Bytes sent at another speed than the loader listens at are also kept aside as stray loader
    // traffic.
    if (stage_ == InstrumentStage::LoaderIdle && senderBaud != LineBaud()) strayLoaderSent_.append(bytes);
    std::string heard = HearAtSpeed(bytes, senderBaud, LineBaud());
    received_ += heard;
    // Bytes queue behind those still on the line. The heard bytes are spread evenly over the time
    // the sent bytes take. For 3 sent bytes heard as 2, with character time c, they arrive at
    // start+1.5c and start+3c.
    double start = std::max(now, lineInFree_);
    double duration = bytes.size() * CharacterTime(senderBaud);
    for (size_t i = 0; i < heard.size(); ++i)
        arrivals_.push_back({start + duration * (i + 1) / heard.size(),
                             static_cast<uint8_t>(heard[i])});
    lineInFree_ = start + duration;
}

// Advances first, so replies to bytes already heard are queued before the due departures are
// collected.
std::string SimulatedInstrument::TakeOutput(double now, int receiverBaud) {
    Advance(now);
    std::string heard;
    while (!departures_.empty() && departures_.front().at <= now + kSlack) {
        // A run of bytes sent back to back at one speed is heard as one stretch of line.
        int baud = departures_.front().baud;
        std::string run;
        // Starts one character back so the first byte always passes the gap test below.
        double last = departures_.front().at - CharacterTime(baud);
        while (!departures_.empty() && departures_.front().at <= now + kSlack &&
               departures_.front().baud == baud &&
               departures_.front().at - last < 1.5 * CharacterTime(baud)) {
            last = departures_.front().at;
            run.push_back(static_cast<char>(departures_.front().byte));
            departures_.pop_front();
        }
        heard += HearAtSpeed(run, baud, receiverBaud);
    }
    return heard;
}

// Each byte departs at the end of its own character, after anything still going out, at the speed
// of the current stage. When the link is down or the instrument is silent, nothing is queued or
// logged.
void SimulatedInstrument::Send(std::string_view bytes, double at) {
    if (!linkUp_ || options_.faults.silent) return;
    int baud = LineBaud();
    double t = std::max(at, lineOutFree_);
    for (char c : bytes) {
        t += CharacterTime(baud);
        departures_.push_back({t, static_cast<uint8_t>(c), baud});
    }
    lineOutFree_ = t;
    sent_.append(bytes);
}

// Only the byte logs are cleared; the list of taken commands is kept.
void SimulatedInstrument::ClearLogs() {
    received_.clear();
    sent_.clear();
    strayLoaderSent_.clear();
}

// Timers sit unsorted; Advance searches for the earliest. Several of one kind may coexist, and
// Cancel removes all of them.
void SimulatedInstrument::Schedule(TimerKind kind, double at, int arg) {
    timers_.push_back({at, kind, arg});
}

void SimulatedInstrument::Cancel(TimerKind kind) {
    std::erase_if(timers_, [kind](const Timer& t) { return t.kind == kind; });
}

void SimulatedInstrument::HandleTimer(const Timer& t) {
    switch (t.kind) {
        case TimerKind::Beacon:
            if (stage_ == InstrumentStage::LoaderIdle) {
                // Only while nothing else waits on the line, so the announcements do not pile up.
                if (lineOutFree_ <= now_) Send("?", now_);
                // After a long unwatched stretch only the latest announcements matter: a
                // receiver would have lost the older ones to its full buffer.
                Schedule(TimerKind::Beacon,
                         std::max(now_ + Ms(options_.beaconIntervalMs), advanceTarget_ - 1.0));
            }
            break;
        case TimerKind::WakeReply:
            // arg counts the "0" answers still to give, each wakeRetryMs apart: arg 1 gives "0",
            // then "1".
            if (t.arg > 0) {
                Send("0", now_);
                Schedule(TimerKind::WakeReply, now_ + Ms(options_.wakeRetryMs), t.arg - 1);
            } else {
                Send("1", now_);
            }
            break;
        case TimerKind::SendBlock:
            SendBlock(t.arg);
            break;
        case TimerKind::AckTimeout:
            AbortTransfer();
            break;
        case TimerKind::ParameterPause:
            EndParameterBlock();
            break;
    }
}

void SimulatedInstrument::HandleByte(uint8_t b) {
    switch (stage_) {
        case InstrumentStage::MasterRunning:
            // The master takes its parameter block; nothing else until the slave runs.
            if (collectingParameters_) HandleParameterByte(b);
            else if (b == kParameterCommand) StartParameterBlock();
            break;
        case InstrumentStage::Running:
            HandleCommand(b);
            break;
        default:
            HandleLoaderByte(b);
            break;
    }
}

// ---- commands of the running instrument ---------------------------------------------------

void SimulatedInstrument::HandleCommand(uint8_t b) {
    if (collectingParameters_) {
        HandleParameterByte(b);
        return;
    }
    // In the middle of a pair only the acknowledgement of the block sent counts.
    if (transfer_.active) {
        // A lost acknowledgement is consumed here, so the program must send it again.
        if (b == kBlockAck && transfer_.awaitingAck && !AcknowledgementLost()) Acknowledge();
        else if (b == kBlockAck && transfer_.block == 0 && options_.faults.earlyAckKept) transfer_.earlyAck = true;
        return;
    }
    switch (b) {
        case kParameterCommand:
            StartParameterBlock();
            break;
        case kModeScan:
        case kModeRead:
        case kModeErase:
            StartScan(b);
            break;
        case kWirelessStart:
            wirelessOn_ = true;
            break;
        case kWirelessStop:
            wirelessOn_ = false;
            break;
        default:  // "Z" after a download, stray bytes: nothing to do
            break;
    }
}

void SimulatedInstrument::StartParameterBlock() {
    collectingParameters_ = true;
    parameterBytes_.clear();
    parameterCount_ = 0;
    parameterBlockBroken_ = false;
    parameterAnswerAt_ = now_ + Latency() + Ms(options_.parameterAnswerDelayMs);
    // With a late answer, bytes heard before the answer mark the block broken; without a delay the
    // limit is 0 and nothing breaks it.
    parameterListensFrom_ = options_.parameterAnswerDelayMs > 0 ? parameterAnswerAt_ : 0.0;
    Send(std::string(1, static_cast<char>(kParameterReply)), parameterAnswerAt_);
    // A pause after the command (after the answer, which a slow instrument gives late) ends the
    // block as one after a data byte does.
    Schedule(TimerKind::ParameterPause, std::max(now_, parameterAnswerAt_) + Ms(options_.blockEndPauseMs));
}

// Called once output has actually been written. While no data byte has come, the pause that ends
// the block is restarted from that moment, so that a late write of the answer does not cut the
// block short.
void SimulatedInstrument::OutputWentOutAt(double at) {
    if (!collectingParameters_ || parameterCount_ > 0 || at <= parameterAnswerAt_) return;
    Cancel(TimerKind::ParameterPause);
    Schedule(TimerKind::ParameterPause, at + Ms(options_.blockEndPauseMs));
}

void SimulatedInstrument::HandleParameterByte(uint8_t b) {
    Cancel(TimerKind::ParameterPause);
    if (now_ < parameterListensFrom_) parameterBlockBroken_ = true;
    // Only the first 12 bytes are stored but every byte is counted, so a 13-byte block has count
    // 13 and is lost.
    if (parameterBytes_.size() < static_cast<size_t>(kLongBlockBytes)) parameterBytes_.push_back(b);
    ++parameterCount_;
    // Only a pause ends the block; its length then tells which block it was.
    Schedule(TimerKind::ParameterPause, now_ + Ms(options_.blockEndPauseMs));
}

void SimulatedInstrument::EndParameterBlock() {
    Cancel(TimerKind::ParameterPause);
    collectingParameters_ = false;
    const auto& p = parameterBytes_;
    // A broken block counts as -1, which matches neither length and so is lost.
    const int count = parameterBlockBroken_ ? -1 : parameterCount_;
    // A block of any other length changes no parameter.
    if (count == kLongBlockBytes || count == kShortBlockBytes) {
        params_.IntegrationTime = Word(p, 0);
        params_.NumToAverage = Word(p, 2);
        params_.LampLevel = Word(p, 4);
    }
    if (count == kLongBlockBytes) {
        params_.ScanNumber = Word(p, 6);
        params_.IntervalTenths = Word(p, 8);
        params_.ReadAddress = Word(p, 10);
        // Only a whole block sets the read address and moves the memory's read pointer.
        memory_.SetReadPointer(params_.ReadAddress);
        ++parameterBlocks_;
        lastWholeBlockAt_ = now_;
    } else if (count == kShortBlockBytes) {
        ++shortParameterBlocks_;
    } else {
        ++lostParameterBlocks_;
    }
    const bool taken = count == kLongBlockBytes || count == kShortBlockBytes;
    // Remembered so that the next scan command can be reported as following a lost block.
    latestBlockLost_ = !taken;
    parameterBytes_.clear();
    parameterCount_ = 0;
    parameterBlockBroken_ = false;
    // In the master stage, any taken block moves on to waking the slave.
    if (taken && stage_ == InstrumentStage::MasterRunning) stage_ = InstrumentStage::SlaveWake;
}

double SimulatedInstrument::MeasuringSeconds() const {
    // IntegrationTime is divided down to seconds by 10 and 1000; NumToAverage is at least 1 and a
    // negative time counts as 0. Example: 500 and 4 give 4 * 500 / 10 / 1000 = 0.2 s.
    return std::max(1, params_.NumToAverage) * std::max(0, params_.IntegrationTime) / 10.0 / 1000.0;
}

ScanPair SimulatedInstrument::Measure() {
    // The seed rises by one per measured scan, so each scan gets fresh noise while a run with the
    // same seed repeats exactly.
    uint32_t seed = options_.seed + static_cast<uint32_t>(scansMeasured_++);
    return MeasureScanPair(options_.spectrum, params_.IntegrationTime, params_.NumToAverage, seed);
}

void SimulatedInstrument::StartScan(uint8_t mode) {
    transfer_ = Transfer{};
    transfer_.active = true;
    ++pairsStarted_;
    TakenCommand taken;
    taken.at = now_;
    taken.mode = mode;
    // The parameters are copied into the record, so later parameter blocks do not change it.
    taken.parameters = params_;
    taken.pair = pairsStarted_;
    taken.readPointer = memory_.ReadPointer();
    taken.writePointer = memory_.WritePointer();
    taken.afterLostBlock = latestBlockLost_;
    commands_.push_back(taken);
    if (onCommandTaken) onCommandTaken(commands_.back());
    double prepare = 0.0;
    ScanPair& pair = transfer_.pair;
    if (mode == kModeScan && params_.ScanNumber == 0) {
        pair = Measure();
        prepare = MeasuringSeconds();
    } else if (mode == kModeScan) {
        // A series of ScanNumber scans, IntervalTenths apart, into memory; the last one answers.
        // Scans that find the memory full are taken but not kept.
        int n = params_.ScanNumber;
        int kept = std::min(n, memory_.FreePositions());
        for (int i = 0; i < kept; ++i) {
            pair = Measure();
            memory_.Write(pair);
        }
        commands_.back().written = kept;
        // When the memory fills, one more scan is measured only to answer; it is not kept.
        if (kept < n) pair = Measure();
        // Example: 3 scans of 0.2 s, 10 tenths apart, take 3 * 0.2 + 2 * 1.0 = 2.6 s before block
        // 1.
        prepare = n * MeasuringSeconds() + (n - 1) * params_.IntervalTenths / 10.0;
    } else if (mode == kModeRead) {
        // One stored scan per command; an empty position answers with a pair of zeros.
        pair = memory_.ReadNext();
        prepare = Ms(options_.memoryReadMs);
    } else {
        memory_.Erase();
        pair = Measure();
        prepare = Ms(options_.eraseMs) + MeasuringSeconds();
    }
    commands_.back().answer = pair;
    const InstrumentFaults& f = options_.faults;
    // A reply-delay pair of 0 delays every pair; otherwise only the pair with that number, counted
    // from 1.
    const double delay = f.replyDelayPair == 0 || f.replyDelayPair == pairsStarted_ ? f.replyDelayMs : 0.0;
    Schedule(TimerKind::SendBlock, now_ + Latency() + prepare + Ms(delay), 1);
}

std::string SimulatedInstrument::BlockBytes(const ScanPair& pair, int block) {
    // Blocks 1 to kBlocksPerPass come from the reference pass and the rest from the sample pass.
    // Each covers 32 words; e.g. block kBlocksPerPass + 2 starts at sample word 32.
    const PassWords& pass = block <= kBlocksPerPass ? pair.reference : pair.sample;
    int first = ((block - 1) % kBlocksPerPass) * 32;
    std::string bytes;
    unsigned sum = 0;
    for (int w = 0; w < kWordsPerBlock; ++w) {
        // Words past the 32 data words carry the low 16 bits of the sum of every word before them
        // in the block.
        unsigned v = w < 32 ? pass[first + w] : sum & 0xFFFF;
        sum += v;
        bytes.push_back(static_cast<char>(v >> 8));
        bytes.push_back(static_cast<char>(v & 0xFF));
    }
    return bytes;
}

void SimulatedInstrument::SendBlock(int block) {
    std::string bytes = BlockBytes(transfer_.pair, block);
    // Every matching fault applies in list order. A block or pair of 0 matches all, so two
    // short-block faults on one block remove 12 bytes.
    for (const BlockFault& f : options_.faults.blocks) {
        if ((f.block != 0 && f.block != block) || (f.pair != 0 && f.pair != pairsStarted_)) continue;
        if (f.kind != BlockFault::Kind::AckLost && !commands_.empty()) commands_.back().faulted = true;
        switch (f.kind) {
            case BlockFault::Kind::Short:
                // Clamped so that removing more bytes than the block has leaves it empty.
                bytes.resize(bytes.size() - std::clamp(f.bytes, 0, static_cast<int>(bytes.size())));
                break;
            case BlockFault::Kind::Long:
                for (int i = 0; i < f.bytes; ++i) bytes.push_back(static_cast<char>(0xA5 ^ i));
                break;
            case BlockFault::Kind::Garbled:
                for (size_t i = 0; i < bytes.size(); ++i)
                    bytes[i] = static_cast<char>(bytes[i] ^ (0x5B + 37 * i + 11 * block));
                break;
            case BlockFault::Kind::Missing:
                // Nothing goes out, yet the instrument still waits for an acknowledgement of this
                // block.
                bytes.clear();
                break;
            case BlockFault::Kind::AckLost:
                break;
        }
    }
    Send(bytes, now_);
    transfer_.block = block;
    transfer_.awaitingAck = true;
    transfer_.ackLost = false;
    if (options_.ackGiveUpMs > 0)
        Schedule(TimerKind::AckTimeout, std::max(now_, lineOutFree_) + Ms(options_.ackGiveUpMs));
    if (options_.faults.dropAfterBlock == block) {
        // The block is already queued and still goes out; only later sends and everything heard
        // afterwards are dropped.
        linkUp_ = false;
        if (!commands_.empty()) commands_.back().faulted = true;
    }
    // The kept early acknowledgement is used once and then cleared.
    if (std::exchange(transfer_.earlyAck, false)) Acknowledge();
}

void SimulatedInstrument::Acknowledge() {
    Cancel(TimerKind::AckTimeout);
    transfer_.awaitingAck = false;
    ++transfer_.acknowledged;
    if (!commands_.empty()) commands_.back().acknowledged = transfer_.acknowledged;
    // After the last block of the pair the transfer ends and commands are taken again.
    if (transfer_.block >= kBlocksPerPair) {
        transfer_.active = false;
        return;
    }
    Schedule(TimerKind::SendBlock, now_ + Latency() + Ms(options_.faults.blockDelayMs),
             transfer_.block + 1);
}

bool SimulatedInstrument::AcknowledgementLost() {
    // The flag is reset for each block sent, so each matching block loses just its first
    // acknowledgement.
    if (transfer_.ackLost) return false;  // only the first one goes astray
    for (const BlockFault& f : options_.faults.blocks) {
        if (f.kind != BlockFault::Kind::AckLost) continue;
        if ((f.block != 0 && f.block != transfer_.block) || (f.pair != 0 && f.pair != pairsStarted_)) continue;
        transfer_.ackLost = true;
        return true;
    }
    return false;
}

void SimulatedInstrument::AbortTransfer() {
    // Bytes already queued as departures still go out; only blocks not yet sent are stopped.
    Cancel(TimerKind::SendBlock);
    Cancel(TimerKind::AckTimeout);
    transfer_.active = false;
    transfer_.awaitingAck = false;
}

void SimulatedInstrument::RestartIntoLoader() {
    AbortTransfer();
    // Clearing all timers also drops pending wake replies and parameter pauses before the beacon
    // starts again.
    timers_.clear();
    collectingParameters_ = false;
    parameterBytes_.clear();
    parameterCount_ = 0;
    wakeWindow_.clear();
    escapePending_ = selectPending_ = loadingSlave_ = false;
    stage_ = InstrumentStage::LoaderIdle;
    StartBeacon();
}


}  // namespace tav
