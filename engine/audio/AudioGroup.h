#pragma once
// The two groups every sound plays in, and the level each group is mixed at.
//
// Gain staging, from a clip to the speaker:
//   1. Every clip is normalised when it is built: its loudest sample sits at
//      the peak its recipe states, at most Synth::kClipPeak (-1 dBFS).
//   2. A voice plays at its own volume (source volume x one-shot scale, the
//      players' group volume and the listener volume, all 0..1).
//   3. The voices of a group are summed and the sum is taken down to the
//      group's mix level below. The levels leave headroom for a crowd: one
//      full gunshot peaks at -8 dBFS; the music at full volume peaks at
//      -5 dBFS and sits near -17 dBFS RMS (at the 0.6 the music object plays
//      it, -9.5 and -21.5). A fight then measures -24..-12 dBFS RMS per second
//      and single sounds never reach the limiter; only a pile of shots,
//      blasts and screams does.
//   4. The two groups are added and pass the master limiter (MasterLimiter),
//      which holds every sample at or below -1.5 dBFS however many voices
//      play at once.
namespace engine {

enum class AudioGroup : unsigned char { Effects, Music };

/// The mix level of a group as a linear gain (see above).
constexpr float AudioGroupLevel(AudioGroup group) {
  return group == AudioGroup::Music ? 0.631f   // -4 dB
                                    : 0.447f;  // -7 dB
}

}  // namespace engine
