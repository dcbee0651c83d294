// The player's grade (persisted) and the experience toward the next one (this run only).
#pragma once

#include <cstdint>
#include <limits>

#include "game/core/MsgArgs.h"
#include "game/core/Singleton.h"
#include "game/data/SaveKeys.h"

class GradeMgr : public Singleton<GradeMgr> {
 public:
  static constexpr int32_t DefaultMaxExp = 100;
  static constexpr int32_t GradeMaxExp = 100;
  static constexpr const char* GRADE = SaveKeys::GRADE;
  // The highest grade: the last whose experience threshold an int still holds.
  static constexpr int32_t MaxGrade = (std::numeric_limits<int32_t>::max() - DefaultMaxExp) / GradeMaxExp;

  // Loads the grade, within 1..MaxGrade; experience starts at 0. Sends nothing.
  void Init();
  void Clear() {}

  int32_t CurGrade() const { return m_curGrade; }
  // Stores the grade and announces GradeChange [new - old, new].
  void SetCurGrade(int32_t value);
  int32_t CurExp() const { return m_curExp; }
  // Experience at or past the threshold raises the grade by one (at most one per call, and not past
  // MaxGrade), then
  // ExpChange [change, experience, threshold] is sent with the values after any grade-up.
  void SetCurExp(int32_t value);
  int32_t MaxExp() const { return m_maxExp; }
  // Grade 1 needs 200 experience, grade 2 needs 300, ...
  void MaxExpCalculation();
  // Handler for an experience message [amount]; nothing registers it yet.
  void OnExpAdd(const MsgArgs& objs);

 private:
  friend class Singleton<GradeMgr>;
  GradeMgr() = default;

  int32_t m_curGrade = 0;
  int32_t m_maxExp = 0;
  int32_t m_curExp = 0;
};
