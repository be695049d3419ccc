#pragma once

namespace kerfline {

class TGuillotine;
class TPacket;

// Turns the free area of a finished layout into named offcut pieces, largest first, appended to
// its placed panels: the offcut prefix and a running number for pieces that hold material,
// "ZEROOFFCUT_" and a running number for strips no wider than the kerf. In guillotine mode every
// piece keeps the layout cuttable; pieces that would leave a strip narrower than the breaking
// size are avoided while others remain. When no free rectangle qualifies any more, the rest are
// taken in list order whatever they leave, and the result is false (true when every piece was
// chosen by the rules). The cutting mode is the same after the call as before.
bool GenLayoutOffcuts(TPacket& p_packet);
bool GenLayoutOffcuts(TPacket& p_packet, TGuillotine& p_checker);

} // namespace kerfline
