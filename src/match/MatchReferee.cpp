/*
 * Keeps the board and the move list of one game and judges each move with ChkStat on the point
 * while it is still empty. The judge's code decides the verdict: a winning code wins even for a
 * shape that could also be forbidden, because it is tested first.
 */
#include "match/MatchReferee.h"

#include "board/ChkStat.h"
#include "board/PosStat.h"

namespace korvana::match {

void MatchReferee::reset()
{
    board_.reset();
    moves_.clear();
    lastCode_ = 20;
}

Verdict MatchReferee::play(int point)
{
    // An illegal move leaves the board, the move list and lastCode_ untouched.
    if (point < 0 || point >= PointCount || board_.cell(point) != Empty)
        return Verdict::Illegal;
    const char colour = sideToMove();
    ChkStat judge(board_);
    const POS_STAT code = judge.judgeAt(point, colour); // judged on the empty point, before it is taken
    lastCode_ = code;
    board_.putStone(point);
    moves_.push_back(static_cast<uint8_t>(point));
    if (isWin(code))
        return Verdict::Five;
    if (colour == Black && isForbidden(code))
        return Verdict::Forbidden;
    if (moves_.size() >= PointCount)
        return Verdict::Draw;
    return Verdict::Continue;
}

Verdict MatchReferee::lastPointForbidden()
{
    if (moves_.size() != PointCount - 1 || sideToMove() != Black)
        return Verdict::Continue;
    // With exactly 224 stones on the board, this scan stops at the single empty point.
    int last = 0;
    while (board_.cell(last) != Empty)
        ++last;
    ChkStat judge(board_);
    if (!isForbidden(judge.judgeAt(last, Black)))
        return Verdict::Continue;
    // Black passes, so the point is judged as if White takes it.
    return isWin(judge.judgeAt(last, White)) ? Verdict::Five : Verdict::Draw;
}

} // namespace korvana::match
