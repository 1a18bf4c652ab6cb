#pragma once
// How the street grows harder with the day number: the constants of the
// zombie brain's day formulas (Zombie::Start and Zombie::Knockback), in one
// place. `day` is the running game's day for health and bites and the saved
// campaign's day for speed and rest.
struct Difficulty {
  // Health × max(1, 1 + (day − healthRampFromDay) / healthRampDays).
  static constexpr float healthRampFromDay = 30;
  static constexpr float healthRampDays = 150;  // days for each further whole base health
  // Bite × max(1, 1 + (day − biteRampFromDay) / biteRampDays).
  static constexpr float biteRampFromDay = 60;
  static constexpr float biteRampDays = 200;  // days for each further whole base bite
  // In the campaign, from day speedBonusFromDay on, the walking speed gains
  // min((day − speedBonusBaseDay) / speedBonusDaysPerUnit, speedBonusMax) units/s.
  static constexpr int speedBonusFromDay = 20;
  static constexpr int speedBonusBaseDay = 18;
  static constexpr float speedBonusDaysPerUnit = 10;
  static constexpr float speedBonusMax = 6;
  // In the campaign the rest after a knock-down is × min(1, quickWakeDays / day)
  // in whole numbers: from day quickWakeDays + 1 on, the zombie gets up at once.
  static constexpr int quickWakeDays = 10;
};
