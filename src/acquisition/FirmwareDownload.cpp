/*
 * Runs the two-stage firmware download through one Download object, whose Run method drives every
 * step in order. It opens the port at the loader settings and wakes the loader, then reads and
 * checks both images before anything is sent. For the master and then the slave, it selects the
 * loader, reopens the port at the fast settings, sends the image line by line, has the loader run
 * it and sends the parameter block. Any step that returns false (a failed write or read, an
 * expired wait or a keep-alive beat that gives up) makes Run call Fail. Fail sets
 * NoInstrumentResponse and returns LoaderWaits.
 */
#include "acquisition/FirmwareDownload.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "acquisition/FirmwareImage.h"
#include "acquisition/LinkPort.h"
#include "acquisition/LinkProtocol.h"
#include "acquisition/ParameterBlocks.h"
#include "acquisition/StatusFont.h"
#include "acquisition/WaitBound.h"
#include "files/FileMessages.h"
#include "platform/Clock.h"
#include "platform/Delay.h"
#include "platform/FileSystem.h"
#include "platform/Numbers.h"
#include "platform/comm/CommControl.h"
#include "shared/ProgramState.h"

namespace tav {

namespace {

constexpr const char* MasterText = "                         L0ADING MASTER...";
constexpr const char* SlaveText = "                         L0ADING SLAVE...";
constexpr const char* ReadyText = "                         SYSTEM READY";
constexpr float FirstStatusY = 300;
constexpr int32_t LowestIntegrationTime = 40;

class Download {
public:
    explicit Download(AcquisitionContext& ctx) : ctx_(ctx), comm_(ctx.comm), s_(ctx.state), alive_(ctx) {}

    // NoLoader comes only from the first check, when the port cannot be opened or the wake-up gets
    // no awake reply; every later failure goes through Fail and returns LoaderWaits.
    DownloadEnd Run() {
        if (!Open(link::LoaderSettings) || !Wake()) {
            Fail();
            return DownloadEnd::NoLoader;
        }
        std::optional<std::vector<std::string>> master = Image(MasterImageName);
        // The slave image is read only when the master was, so a missing master gives the operator
        // one box and leaves firmwareUnusable set.
        std::optional<std::vector<std::string>> slave = master ? Image(SlaveImageName) : std::nullopt;
        if (!slave) return Fail();
        s_.NoInstrumentResponse = false;

        Canvas& form = ctx_.windows.MainFormSurface();
        // The status font sits in an optional so that it can be dropped right after ReadyText is
        // printed, before the slave is run; on an early return it goes with the frame.
        std::optional<StatusFont> font(std::in_place, form, ctx_.op);
        form.CurrentX = 0;
        form.CurrentY = FirstStatusY;
        form.Print(MasterText);
        // The master stage ends with the port closed after StartProgram and its parameter block,
        // so the slave stage starts again from a closed port at the loader settings.
        if (!SelectLoader() || !Reopen() || !Send({link::Escape}, link::LoaderStepMs) ||
            !Send({link::LoadStart}, link::LoaderStepMs) || !SendImage(*master) ||
            !RunImage() || !Send({link::StartProgram}, 0) || !Parameters())
            return Fail();
        ClosePortAfterOutput(ctx_);

        // The slave is announced once on the loader settings before the loader is selected, and
        // again after the reopen at the fast settings.
        if (!Open(link::LoaderSettings) || !Send({link::SlaveAnnounce}, 0)) return Fail();
        form.Print(SlaveText);
        if (!SelectLoader() || !Reopen() || !Send({link::SlaveAnnounce}, link::LoaderStepMs) ||
            !Send({link::Escape}, link::LoaderStepMs) || !Send({link::LoadStart}, link::LoaderStepMs) ||
            !SendImage(*slave))
            return Fail();
        form.Print(ReadyText);
        font.reset();
        // The slave's start waits SlaveStartMs, and one ParameterByteMs pause separates its
        // parameter block from the end-of-download byte.
        if (!RunImage() || !Send({link::StartProgram}, link::SlaveStartMs) || !Parameters() ||
            !LinkPause(ctx_, link::ParameterByteMs) || !Send({link::EndOfDownload}, 0))
            return Fail();
        // The final wait is NumToAverage times IntegrationTime over ten, rounded half to even: 3
        // averages at 45 give 13.5, which becomes 14.
        ClosePortAfterOutput(ctx_);
        // One averaged measurement, which the instrument takes once it runs.
        if (!LinkPause(ctx_, RoundHalfEven(static_cast<double>(s_.NumToAverage) * s_.IntegrationTime / 10.0)))
            return Fail();
        return DownloadEnd::Running;
    }

private:
    // A port that failed stays open, for the caller to let go and tell why.
    DownloadEnd Fail() {
        s_.NoInstrumentResponse = true;
        // The port is closed only when it is open and its PortFault result converts to true, which
        // LetFailedPortGo treats as a working port; any other open port stays open.
        if (comm_.PortOpen() && comm_.PortFault()) comm_.SetPortOpen(false);
        return DownloadEnd::LoaderWaits;
    }

    // The port number is taken from the state before the settings are applied, and the port is
    // opened only if the settings were accepted; either failure is shown through
    // ReportPortFailure, which also sets portFailed.
    bool Open(const char* settings) {
        comm_.CommPort = s_.CommPortNumber;
        CommResult opened = comm_.SetSettings(settings);
        if (opened) opened = comm_.SetPortOpen(true);
        if (!opened) ReportPortFailure(ctx_, PortFailureText(s_.CommPortNumber, opened.error));
        return static_cast<bool>(opened);
    }

    // Each byte as one Output, then the pause (none for 0). The whole download is one long wait:
    // every step keeps the program alive, and Escape gives the download up.
    bool Send(std::initializer_list<char> bytes, int16_t pauseMs) {
        if (!alive_.Beat()) return false;
        for (char b : bytes)
            if (!SendToInstrument(ctx_, std::string(1, b))) return false;
        // A pause of zero or less returns true at once; otherwise the result is whether LinkPause
        // completed.
        return pauseMs <= 0 || LinkPause(ctx_, pauseMs);
    }

    // The loader answers the wake-up with "1"; anything else it says first is dropped.
    bool Wake() {
        // The input is cleared first so that only a reply to this wake-up counts; the wake-up
        // bytes go through SendToInstrument, so the pause after a parameter block is kept.
        comm_.ClearInBuffer();
        for (char b : link::WakeUp)
            if (!SendToInstrument(ctx_, std::string(1, b))) return false;
        // One character is read per pass under two bounds: quiet restarts whenever any character
        // arrives, and cap ends the wait however busy the line is.
        comm_.InputLen = 1;
        WaitBound quiet(ctx_, link::WakeQuietMs);
        WaitBound cap(ctx_, link::WakeCapMs);
        for (;;) {
            std::string c = comm_.Input();
            if (!comm_.LastReadResult()) return false;
            if (!c.empty() && c[0] == link::LoaderAwakeReply) return true;
            if (!c.empty()) quiet.Restart();
            else if (quiet.Expired()) return false;
            else quiet.Pause();
            if (cap.Expired()) return false;
        }
    }

    // The image read whole and checked; the operator is told why one cannot be sent.
    std::optional<std::vector<std::string>> Image(const char* name) {
        const std::string dir = ctx_.fs.CurrentDir();
        const std::string found = ctx_.fs.FindName(dir, name);
        // Every early return below leaves firmwareUnusable set; only a complete, checked read
        // clears it.
        ctx_.firmwareUnusable = true;  // until the image has been read
        const std::string image = std::string("The firmware image ") + name;
        if (found.empty()) {
            ctx_.op.MsgBox(image + " was not found in " + dir + ".", MsgButtons::OkOnly, MsgIcon::Exclamation);
            return std::nullopt;
        }
        FsError error = FsError::None;
        const std::unique_ptr<LineReader> reader = ctx_.fs.OpenLines(dir + "/" + found, &error);
        std::string why;
        std::optional<std::vector<std::string>> records;
        if (reader) records = ReadImageRecords(*reader, why);
        // An empty why means the reader could not be opened or failed while reading, so the file
        // system's reason is given; a non-empty why is the format fault from ReadImageRecords.
        if (!records) {
            const std::string problem = !why.empty() ? " is not an S-record image: " + why
                                                     : " could not be read: " + FsErrorReason(reader ? reader->Error() : error);
            ctx_.op.MsgBox(image + " in " + dir + problem + "; nothing of it was sent.", MsgButtons::OkOnly,
                           MsgIcon::Exclamation);
            return std::nullopt;
        }
        ctx_.firmwareUnusable = false;
        return records;
    }

    // Escape and LoaderSelect go out in one Send, each as its own Output, after a lead pause on a
    // cleared input.
    bool SelectLoader() {
        comm_.ClearInBuffer();
        return LinkPause(ctx_, link::LoaderSelectLeadMs) && Send({link::Escape, link::LoaderSelect}, link::LoaderStepMs) &&
               Send({link::LoaderSelectImage}, 0);
    }

    bool Reopen() {
        ClosePortAfterOutput(ctx_);
        // The out buffer size is set while the port is closed, before Open applies the fast
        // settings.
        comm_.OutBufferSize = link::DownloadOutBufferSize;
        return Open(link::FastSettings);
    }

    // Every line character by character (a blank is not sent), each one on the line before a
    // short pause and the next, then the echo of the line read once and dropped.
    bool SendImage(const std::vector<std::string>& lines) {
        for (const std::string& line : lines) {
            if (!alive_.Beat()) return false;
            comm_.ClearInBuffer();
            // InputLen asks for as many characters as the line holds, capped at INT16_MAX; blanks
            // inside a record are not sent but still count here.
            comm_.InputLen = static_cast<int16_t>(std::min<size_t>(line.size(), INT16_MAX));
            for (char c : line) {
                if (c != ' ' && !comm_.Output(std::string(1, c))) return false;
                // The pause follows every character, blanks included; DelayMs has no result, so
                // within a line only Output can fail.
                DelayMs(ctx_.clock, link::SRecordCharPauseMs);
            }
            if (!LinkPause(ctx_, link::SRecordLineMs)) return false;
            comm_.Input();
            if (!comm_.LastReadResult()) return false;
        }
        return true;
    }

    // ESC "J" and the loader's ")" (other characters are dropped).
    bool RunImage() {
        if (!LinkPause(ctx_, link::RunLeadMs)) return false;
        comm_.ClearInBuffer();
        if (!Send({link::Escape}, link::LoaderStepMs) || !Send({link::Run}, 0)) return false;
        comm_.InputLen = 1;
        WaitBound bound(ctx_, link::RunReplyMs);
        // Unlike Wake, there is one bound and other characters do not restart it, so a stream of
        // other bytes still ends at RunReplyMs; the loop pauses only when nothing came.
        for (;;) {
            std::string c = comm_.Input();
            if (!comm_.LastReadResult()) return false;
            if (!c.empty() && c[0] == link::RunReply) return true;
            if (bound.Expired()) return false;
            if (c.empty()) bound.Pause();
        }
    }

    bool Parameters() {
        // A stored 25 is raised to 40 before the block is sent, and the raised value stays in the
        // state and feeds the final wait in Run.
        s_.IntegrationTime = std::max(s_.IntegrationTime, LowestIntegrationTime);
        return SendParameterBlockOnOpenPort(ctx_);
    }

    AcquisitionContext& ctx_;
    CommControl& comm_;
    ProgramState& s_;
    KeepAliveBeat alive_;
};

}  // namespace

// Each call builds a fresh Download, so only the context and the state carry over from one
// download to the next.
DownloadEnd DownloadFirmware(AcquisitionContext& ctx) { return Download(ctx).Run(); }

}  // namespace tav
