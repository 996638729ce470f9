/*
 * Ties each sound's name to a table of notes, where a note has a pitch in hertz, a start and a
 * length. Two names may share one table, as `wrong` and `wrongSound` do, so a change to it is
 * heard under both. `secondSound` and `SecondSound` differ only in case but are separate objects.
 */
#pragma once

#include "runtime/sound.h"

/// Every sound of the games, as a table of notes.
namespace brivomar::sounds {

namespace notes {
// Going up an octave doubles the pitch: C5 at 523.25 becomes C6 at 1046.5.
inline constexpr double kA3 = 220, kD4 = 293.66, kG4 = 392, kC5 = 523.25, kE5 = 659.26;
inline constexpr double kG5 = 783.99, kA5 = 880, kC6 = 1046.5, kE6 = 1318.51;

inline constexpr Note kClick[]{{kE5, 0ms, 45ms}};
inline constexpr Note kRight[]{{kE5, 0ms, 120ms}, {kA5, 70ms, 200ms}};
inline constexpr Note kBlip[]{{kG5, 0ms, 150ms}};
inline constexpr Note kWrong[]{{kD4, 0ms, 160ms}, {kA3, 110ms, 260ms}};
// The last two notes start together at 280 ms and run for 520 ms, so the sound ends at 800 ms.
inline constexpr Note kEnd[]{
    {kG5, 0ms, 220ms}, {kE5, 140ms, 220ms}, {kC5, 280ms, 520ms}, {kG4, 280ms, 520ms}};
inline constexpr Note kSecond[]{{kA5, 0ms, 70ms}};
// Each note starts 100 ms after the one before and lasts at least 200 ms, so neighbours overlap.
inline constexpr Note kComplete[]{
    {kC5, 0ms, 200ms}, {kE5, 100ms, 200ms}, {kG5, 200ms, 200ms}, {kC6, 300ms, 480ms}};
inline constexpr Note kCollect[]{{kC6, 0ms, 70ms}, {kE6, 50ms, 130ms}};
inline constexpr Note kCombo[]{{kC5, 0ms, 90ms}, {kG5, 50ms, 160ms}};
inline constexpr Note kDing[]{{kC6, 0ms, 650ms}, {kG5, 0ms, 500ms}};
/// Played from 70 ms in, where its knock is.
inline constexpr Note kStone[]{{kG4, 70ms, 90ms}, {kC5, 70ms, 130ms}};
}  // namespace notes

inline constexpr Sound clickSound{"clickSound", notes::kClick};
inline constexpr Sound right{"right", notes::kRight};
inline constexpr Sound right4{"right4", notes::kBlip};
inline constexpr Sound wrong{"wrong", notes::kWrong};
inline constexpr Sound wrongSound{"wrongSound", notes::kWrong};
inline constexpr Sound endSound{"endSound", notes::kEnd};
inline constexpr Sound secondSound{"secondSound", notes::kSecond};
inline constexpr Sound SecondSound{"SecondSound", notes::kSecond};
inline constexpr Sound completeSound{"completeSound", notes::kComplete};
inline constexpr Sound Collect{"Collect", notes::kCollect};
inline constexpr Sound ComboSound{"ComboSound", notes::kCombo};
inline constexpr Sound Ding{"Ding", notes::kDing};
inline constexpr Sound stoneHit{"stoneHit", notes::kStone};

}  // namespace brivomar::sounds
