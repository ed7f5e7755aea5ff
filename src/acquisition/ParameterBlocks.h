#pragma once
// The parameter blocks sent to the instrument: the command byte 0x01, a wait for any reply (not
// examined, but the data bytes go only after one), then 16-bit words high byte first with a 5 ms
// pause after each byte but the last. Every word is sent within 0 to 32767.
//
//   ParameterBlock:      IntegrationTime, NumToAverage, 0 (lamp), ScanNumber, IntervalTenths,
//                        the next read address (below); LampLevel becomes 0.
//   ShortParameterBlock: IntegrationTime, NumToAverage, LampLevel.
//
// The instrument ends a block on a pause, and takes what comes after it as commands: a block goes
// out as one act, from its command to its last byte, with no drawing shown and no event taken,
// with real-time scheduling where the system grants it, and checked against the program's own
// bound on its pauses from the instrument's answer on (LinkProtocol.h, BlockGapBoundMs). A try
// held up past the bound stops there and goes again after the pause that ends a block, for as
// long as BlockTriesWithinMs allows; held up on every try, the block is not sent, and its box says
// why and what the next scan does.

#include <cstdint>
#include <string>

#include "acquisition/AcquisitionContext.h"

namespace tav {

// The whole exchange: port CommPortNumber at 115200 baud, the boot probe (BootProbe.h: a loader
// gets no block, and the operator is told), the block, the port closed again (a port that timed
// acquisition holds open stays open). Escape in the wait for an answer that did
// not come in time gives the block up, its data bytes unsent. False when it could not be sent;
// the operator has then been told why, in one message box (in simulation mode, where no
// instrument need listen, only when timed acquisition holds the other port). A block that did
// not go out whole leaves InstrumentParametersUnknown set; a whole ParameterBlock clears it.
bool ParameterBlock(AcquisitionContext& ctx);
// The short block of Auto Set Integration Time, alike but for a loader that the probe finds: it
// is not told (InLoader), since the test scan that follows gives the instrument its firmware.
enum class ShortBlockSent { Sent, Unsent, InLoader };
ShortBlockSent ShortParameterBlock(AcquisitionContext& ctx);

// While the instrument may hold other parameters than the ones on screen (a scan number that
// writes to its memory: InstrumentParametersUnknown), the whole ParameterBlock goes first, on the
// port the scan holds, once the probe has found the instrument in its program (its lamp word 0,
// as always, but LampLevel left as it is for the short blocks around a test scan). No scan command
// follows but Sent: the instrument holds the parameters on screen, as far as the program knows.
// PortFailed and Unsent have been told in the block's own box (portFailed, parametersUnsent; a
// port that failed is let go by the scan). Unanswered, not told yet: no answer came, Escape or
// not, and no pair the instrument may have been in; it may be a loader that does not announce
// itself, which the scan then tries to wake; when none answers, the scan brought no data
// (PairFault::ParametersUnanswered).
enum class OwedParameters { Sent, PortFailed, Unsent, Unanswered };
OwedParameters SendOwedParameters(AcquisitionContext& ctx);

// The block on a port that is already open, inside a longer exchange (the firmware download):
// a reply wait given up with Escape ends it unsent. A block held up on every try is told in its
// own box (parametersUnsent).
bool SendParameterBlockOnOpenPort(AcquisitionContext& ctx);

// The instrument's read pointer as the screen tells it, the address of the stored scan that the
// next read-out takes: ReadAddress until the first read-out after it was set (ReadAddressPending),
// and afterwards the address after it, since ReadAddress then names the last scan read. A block
// with it leaves a read-out series where it stands.
int NextReadAddress(const ProgramState& state);

// The 12 and 6 data bytes, as sent.
std::string ParameterBlockBytes(const ProgramState& state);
std::string ShortParameterBlockBytes(const ProgramState& state);

}  // namespace tav
