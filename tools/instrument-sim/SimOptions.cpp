/*
 * Turns the simulator's command-line arguments into a SimOptions value and holds the usage text
 * that describes them. Each argument is split at its first '=' into a name and an optional value.
 * The name picks a small lambda that checks the value's shape and range and writes the result into
 * the options or into the list of block faults. Parsing stops at the first unknown or malformed
 * argument, sets the error text and returns nothing. A repeated scalar setting overwrites the
 * earlier one, while each block-fault option adds another entry.
 */
#include "SimOptions.h"

#include <cstdlib>

namespace tav::sim {

namespace {

// Accepts only a string that strtod consumes entirely, so "5ms" and "" fail; strtod still skips
// leading whitespace. The range test is negated so that a NaN, which compares false with
// everything, is rejected too; e.g. Number("20", 1, 16) fails while Number("16", 1, 16) gives 16.
std::optional<double> Number(const std::string& text, double lo, double hi) {
    if (text.empty()) return std::nullopt;
    char* end = nullptr;
    double v = std::strtod(text.c_str(), &end);
    if (end != text.c_str() + text.size() || !(v >= lo && v <= hi)) return std::nullopt;
    return v;
}

}  // namespace

std::string SimUsage() {
    return "usage: instrument-sim [options]\n"
           "Simulates the two-channel spectrometer on a pseudo-terminal. The first line of\n"
           "output is the terminal's device path; point the program at it, for example with\n"
           "TAVOLIN_COM1=<path>. Runs until interrupted or until its output is no longer read.\n"
           "\n"
           "options:\n"
           "  --loader            start in the boot loader: the firmware must be downloaded\n"
           "  --wake-zero         the loader answers the wake-up with \"0\" before \"1\"\n"
           "  --deaf-loader       the loader keeps announcing itself and never wakes up\n"
           "  --silent            the instrument never answers\n"
           "  --short-block[=K]   block K (1-16) of every scan pair is 6 bytes short (no K: all)\n"
           "  --long-block[=K]    block K carries 4 extra bytes (no K: all)\n"
           "  --garble[=K]        block K is garbled (no K: all)\n"
           "  --missing-block[=K] block K is not sent at all (no K: all)\n"
           "  --lose-ack[=K]      the first acknowledgement of block K is lost on the line\n"
           "                      (no K: of every block)\n"
           "  --slow=MS           wait MS milliseconds more before answering a scan command\n"
           "  --slow-blocks=MS    wait MS milliseconds more before every later block\n"
           "  --drop-after=N      the link goes dead after block N (1-16) of the next scan pair\n"
           "  --ack-give-up=MS    abandon a scan pair when no acknowledgement comes for MS\n"
           "                      milliseconds (default: wait for each as long as it takes)\n"
           "  --block-end-pause=MS  a parameter block ends on a pause of MS milliseconds after\n"
           "                      its command or a byte of it (default 50)\n"
           "  --late-parameter-answer=MS  answer the parameter command MS milliseconds late;\n"
           "                      the block starts at the answer\n"
           "  --temperature=C     temperature reading in degrees Celsius (default 25)\n"
           "  --no-noise          exact spectra without noise\n"
           "  --seed=N            noise of the first scan (default 1)\n"
           "  --log               log every byte heard and sent to standard error, in hex\n"
           "  --help              this text\n";
}

std::optional<SimOptions> ParseSimOptions(const std::vector<std::string>& args, std::string& error) {
    SimOptions o;
    InstrumentFaults& f = o.instrument.faults;
    for (const std::string& arg : args) {
        // Only the first '=' splits: "--seed=1=2" has the value "1=2", which then fails the number
        // check. "--log=" counts as having a value, an empty one.
        size_t eq = arg.find('=');
        std::string name = arg.substr(0, eq);
        bool hasValue = eq != std::string::npos;
        std::string value = hasValue ? arg.substr(eq + 1) : "";
        auto bad = [&]() {
            error = "instrument-sim: bad option \"" + arg + "\" (see --help)";
            return std::nullopt;
        };
        // Switches take no value at all, so "--log=1" and "--log=" are rejected rather than
        // ignored.
        auto flag = [&](bool& target) {
            if (hasValue) return false;
            target = true;
            return true;
        };
        // Without a value K stays 0, which the simulator reads as every block. A value must be a
        // whole number from 1 to 16, so "--garble=2.5" fails. Each use appends another fault, so
        // "--garble=1 --garble=3" affects two blocks.
        auto block = [&](BlockFault::Kind kind, int bytes) {
            int k = 0;
            if (hasValue) {
                auto v = Number(value, 1, 16);
                if (!v || *v != static_cast<int>(*v)) return false;
                k = static_cast<int>(*v);
            }
            f.blocks.push_back({kind, k, bytes});
            return true;
        };
        // An absent value is the empty string and fails, so these options always need "=MS". The
        // limit is 600000 ms, and fractions such as 2.5 are kept.
        auto milliseconds = [&](double& target) {
            auto v = Number(value, 0, 600000);
            if (!v) return false;
            target = *v;
            return true;
        };
        bool ok = false;
        if (name == "--help") ok = flag(o.help);
        else if (name == "--log") ok = flag(o.log);
        else if (name == "--loader") ok = flag(o.instrument.startInLoader);
        else if (name == "--silent") ok = flag(f.silent);
        else if (name == "--deaf-loader") ok = flag(f.loaderIgnoresWake);
        else if (name == "--wake-zero") {
            ok = !hasValue;
            if (ok) f.wakeZeros = 1;
        } else if (name == "--no-noise") {
            ok = !hasValue;
            if (ok) o.instrument.spectrum.noise = 0.0;
        }
        else if (name == "--short-block") ok = block(BlockFault::Kind::Short, 6);
        else if (name == "--long-block") ok = block(BlockFault::Kind::Long, 4);
        else if (name == "--garble") ok = block(BlockFault::Kind::Garbled, 0);
        else if (name == "--missing-block") ok = block(BlockFault::Kind::Missing, 0);
        else if (name == "--lose-ack") ok = block(BlockFault::Kind::AckLost, 0);
        else if (name == "--slow") ok = milliseconds(f.replyDelayMs);
        else if (name == "--slow-blocks") ok = milliseconds(f.blockDelayMs);
        else if (name == "--ack-give-up") ok = milliseconds(o.instrument.ackGiveUpMs);
        else if (name == "--late-parameter-answer") ok = milliseconds(o.instrument.parameterAnswerDelayMs);
        else if (name == "--block-end-pause") ok = milliseconds(o.instrument.blockEndPauseMs) && o.instrument.blockEndPauseMs > 0;
        else if (name == "--drop-after") {
            auto v = Number(value, 1, 16);
            // Same whole-number check as the block options, but here a value is required.
            ok = v && *v == static_cast<int>(*v);
            if (ok) f.dropAfterBlock = static_cast<int>(*v);
        } else if (name == "--temperature") {
            auto v = Number(value, 0, 600);
            ok = v.has_value();
            if (ok) o.instrument.spectrum.temperatureC = *v;
        } else if (name == "--seed") {
            auto v = Number(value, 0, 4294967295.0);
            // Rejects fractions and anything beyond 32 bits by requiring the value to survive a
            // round trip through uint32_t: 7.5 becomes 7 and fails, while 4294967295 passes.
            ok = v && *v == static_cast<double>(static_cast<uint32_t>(*v));
            if (ok) o.instrument.seed = static_cast<uint32_t>(*v);
        }
        // An unmatched name leaves ok false, so an unknown option also ends parsing with this
        // error.
        if (!ok) return bad();
    }
    // Settings not named keep the defaults of SimOptions and InstrumentOptions.
    return o;
}

}  // namespace tav::sim
