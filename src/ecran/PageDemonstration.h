// The demonstration page of the option editor: one option of every kind,
// bound by hand, over the process's record of demonstration values (made from
// OptionsParametrablesTestParDefaut on first use; the same record gives the
// defaults).
//
// Threads: the interface thread.
#pragma once

#include <QString>
#include <cstdint>

#include "core/application/OptionsWrapper.h"
#include "core/types/TypeInfo.h"

namespace ks {

enum class TypeEnumParametrableTest : uint8_t { eptPremier, eptDeuxieme, eptTroisieme };
KS_TYPE_ENUM(TypeEnumParametrableTest, eptPremier, eptDeuxieme, eptTroisieme)
using TypeEnsembleParametrableTest = TSet<TypeEnumParametrableTest, 0, 2>;

struct TypeTestOptionsParametrables {
  bool NotreBool = true;
  int32_t NotreInt = 12;
  QString MaChaine = QStringLiteral("une chaine");
  TypeEnumParametrableTest MonEnum = TypeEnumParametrableTest::eptDeuxieme;
  uint8_t MesSemaines[7] = {0x0F, 0, 0, 0, 0, 0, 0};  // a week set: weeks 0 to 3
  uint32_t UnCardinal = 3000000000u;
  int64_t UnInt64 = 1LL << 40;
  Extended UnExtended = 3.25L;
  TypeEnsembleParametrableTest TonSetOfType{TypeEnumParametrableTest::eptPremier};
  uint8_t TonSetOfNonType[4] = {0x05, 0, 0, 0};  // 0 and 2
  TDateTime UneDate = 46000.0;
};

extern const TypeTestOptionsParametrables OptionsParametrablesTestParDefaut;
// The process's demonstration values.
TypeTestOptionsParametrables& OptionsParametrablesTest();

class TOptionsWrapperTest : public TOptionsWrapper {
  KS_CLASSE_DECLAREE(TOptionsWrapperTest, TOptionsWrapper)
 public:
  explicit TOptionsWrapperTest(const QString& ANom = QStringLiteral("Test"));

  void BindOptions(TypeModeLiaison AMode) override;

  // Shows the page in a new window captioned ATitre (FromFile first) and
  // waits; answers the window's result (QDialog::Accepted for "Ok").
  int Editer(const QString& ATitre, bool ADemoVisible);
};

}  // namespace ks
