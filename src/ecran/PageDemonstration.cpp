/*
 * Binds one process-wide record of sample values to the option editor and shows it as a page.
 * BindOptions ties each field to a key, its default and a description; Editer puts the page in a
 * window, loads the stored values and waits for the answer. The record outlives the page, so
 * several pages would share the same values.
 */
#include "ecran/PageDemonstration.h"

#include <memory>

#include "ecran/FicheParametrage.h"

namespace ks {

const TypeTestOptionsParametrables OptionsParametrablesTestParDefaut{};

// The copy of the defaults is made on the first call only; later calls return the same record with
// its changes.
TypeTestOptionsParametrables& OptionsParametrablesTest() {
  static TypeTestOptionsParametrables valeurs = OptionsParametrablesTestParDefaut;
  return valeurs;
}

TOptionsWrapperTest::TOptionsWrapperTest(const QString& ANom) { FNomOptions = ANom; }

// Passes the live field beside its default, so both records must keep the same type. A dotted key
// comes after the AddSubTree of its prefix.
void TOptionsWrapperTest::BindOptions(TypeModeLiaison AMode) {
  TypeTestOptionsParametrables& v = OptionsParametrablesTest();
  const TypeTestOptionsParametrables& d = OptionsParametrablesTestParDefaut;
  Bind(QStringLiteral("NotreBool"), v.NotreBool, d.NotreBool, QStringLiteral("ce que fait ce booleen"), AMode);
  Bind(QStringLiteral("NotreInt"), v.NotreInt, d.NotreInt, QStringLiteral("une valeur entière"), AMode);
  AddSubTree(QStringLiteral("MesOptions"));
  Bind(QStringLiteral("MesOptions.MaChaine"), v.MaChaine, d.MaChaine, QStringLiteral("chaine pour test"), AMode);
  BindEnum(QStringLiteral("MesOptions.MonEnum"), v.MonEnum, d.MonEnum, QStringLiteral("enum pour test"),
           TypeInfo<TypeEnumParametrableTest>(), AMode);
  // 7 is the array's size in bytes, thus 56 possible weeks; the default 0x0F sets bits 0 to 3.
  BindSet(QStringLiteral("MesOptions.MesSemaines"), v.MesSemaines, d.MesSemaines, QStringLiteral("des semaines"), 7,
          AMode);
  Bind(QStringLiteral("MesOptions.UnCardinal"), v.UnCardinal, d.UnCardinal, QStringLiteral("un cardinal"), AMode);
  Bind(QStringLiteral("MesOptions.UnInt64"), v.UnInt64, d.UnInt64, QStringLiteral("un Int64"), AMode);
  Bind(QStringLiteral("MesOptions.UnExtended"), v.UnExtended, d.UnExtended, QStringLiteral("un Extended"), AMode);
  AddSubTree(QStringLiteral("TesOptions"));
  BindSet(QStringLiteral("TesOptions.TonSetOfType"), &v.TonSetOfType, &d.TonSetOfType, QStringLiteral("set of typé"),
          1, TypeInfo<TypeEnsembleParametrableTest>(), AMode);
  // Four bytes, elements 0 to 31; the default 0x05 has bits 0 and 2 set.
  BindSet(QStringLiteral("TesOptions.TonSetOfNonType"), v.TonSetOfNonType, d.TonSetOfNonType,
          QStringLiteral("set of non typé"), 4, AMode);
  Bind(QStringLiteral("TesOptions.UneDate"), v.UneDate, d.UneDate, QStringLiteral("une date"), AMode);
}

// The window is destroyed on return. FromFile comes before exec, which blocks, so that the page
// opens on the stored values.
int TOptionsWrapperTest::Editer(const QString& ATitre, bool ADemoVisible) {
  std::unique_ptr<TQSFicheParametrageQuarn> fiche(CreerFicheParametrage(ATitre, ADemoVisible));
  fiche->AjouterPage(this);
  FromFile();
  return fiche->exec();
}

KS_CLASSE_DEFINIE(TOptionsWrapperTest)

}  // namespace ks
