/*
 * Checks the frame's setter protocol and byte helpers on a small parameter set written for the
 * purpose. The first test attaches a test persistence, calls a setter that has a selector and
 * looks at the names and values of the recorded command. The second writes the set through a
 * binary formatter, checks the last eight bytes and reads everything back into another set.
 */
#include "model/parametres/CadreParametresKS.h"

#include <gtest/gtest.h>

#include "core/serialisation/BinaryFormatter.h"
#include "core/testing/FormateursTest.h"
#include "database/testing/BaseEssai.h"
#include "model/parametres/TypesParametres.h"

namespace ks {
namespace {

// A set with one value per kind of export (a selector argument "AType"),
// an enumeration and a small set, as the later sets have them.
class TParametresCadreEssai : public TParametresBaseKS {
  KS_CLASSE(TParametresCadreEssai, TParametresBaseKS)
 public:
  using TOptions = TSet<TypeEncodageFichier, 0, 2>;

  void SetRepertoire(TypeExportAsciiAutomatique AType, const QString& ARepertoire) {
    const QString selecteur = NomArgumentSelecteur(QStringLiteral("AType"), QStringLiteral("Repertoire"));
    // The first braces fill a TSetter in field order: number, argument name, event key. The
    // selector list comes last in the call, yet the frame puts it before the value in the command.
    ModifierParametre<TParametreString>(FRepertoires[AType], ARepertoire,
                                        {0, QStringLiteral("ARepertoire"), QStringLiteral("TEXREPERTOIRE")},
                                        {TParametreInteger::Creer(int32_t(AType), selecteur)});
  }
  void SetFrequence(TypeFrequenceImportExport AFrequence) {
    // The empty key means that this setter records a command but announces no event.
    ModifierParametre<TParametreInteger>(FFrequence, AFrequence, {1, QStringLiteral("AFrequence"), {}});
  }

  void Serialiser(IFormatter* F, const TCustomFormatSerialisationClass& AFormat) override {
    // The strings go first, which leaves the enumeration and the small set as the last eight
    // bytes, the part the second test compares.
    for (const QString& r : FRepertoires.Elements) TMethodesString::Serialiser(r, F, AFormat);
    SerialiserEnumeration(FFrequence, F, AFormat);
    TMethodesCardinal::Serialiser(EnsembleEnCardinal(FOptions), F, AFormat);
  }
  void Deserialiser(IFormatter* F, const TCustomFormatSerialisationClass& AFormat) override {
    for (QString& r : FRepertoires.Elements) TMethodesString::Deserialiser(r, F, AFormat);
    DeserialiserEnumeration(FFrequence, F, AFormat);
    uint32_t options = 0;
    TMethodesCardinal::Deserialiser(options, F, AFormat);
    CardinalEnEnsemble(options, FOptions);
  }
  void InitialiserValeursParDefaut() override {}
  void AppliquerParametreModifie(uint32_t ANumero, const TDictionnaireParametres& AParametres) override {
    // Replays through the setter, so the change follows the same protocol as a direct call. The
    // Integer is cut to its low byte, the size of the enumeration in memory.
    if (ANumero == 1) SetFrequence(TypeFrequenceImportExport(uint8_t(AParametres.GetInteger("AFrequence"))));
  }

  TTableauEnum<TypeExportAsciiAutomatique, QString> FRepertoires;
  TypeFrequenceImportExport FFrequence = TypeFrequenceImportExport::FE_Fermeture;
  TOptions FOptions;
};

TEST(CadreParametresKS, UnSelecteurPrecedeLaValeurEtPorteSonNomSuiviDuNomDeLaValeur) {
  Detenu<TParametresCadreEssai> p = NouveauDetenu<TParametresCadreEssai>();
  Ptr<essai::TPersistanceParametresEssai> persistance = Nouveau<essai::TPersistanceParametresEssai>();
  p->SetPersistance(persistance.get());
  p->SetRepertoire(TypeExportAsciiAutomatique::teaSalle, QStringLiteral("/srv/export"));
  ASSERT_EQ(persistance->Modifications.size(), 1u);
  EXPECT_EQ(persistance->Modifications[0].Noms, (QStringList{"ATypeRepertoire", "ARepertoire"}));
  Ptr<IParametreInteger> selecteur = Supports<IParametreInteger>(persistance->Modifications[0].Parametres[0]);
  ASSERT_TRUE(selecteur);
  EXPECT_EQ(selecteur->GetValeur(), 4);
  // The set is detached before the scope ends, because persistance, declared after p, is destroyed
  // first.
  p->SetPersistance(nullptr);
}

TEST(CadreParametresKS, EnumerationEnEntierEtPetitEnsembleEnCardinal) {
  Detenu<TParametresCadreEssai> p = NouveauDetenu<TParametresCadreEssai>();
  p->SetFrequence(TypeFrequenceImportExport::FE_IntervalleRegulier);
  p->FOptions = {TypeEncodageFichier::TEF_Utf8, TypeEncodageFichier::TEF_ANSI};
  test::Banc<TBinaryFormatter> banc;
  p->Serialiser(banc.formateur, TFSTout::Class());
  // FE_IntervalleRegulier is 3, written as four bytes with the low byte first. The two options
  // hold bits 0 and 2, so the Cardinal is 1 + 4 = 5.
  EXPECT_TRUE(banc.Hexa().endsWith("03 00 00 00 05 00 00 00")) << banc.Hexa().toStdString();

  Detenu<TParametresCadreEssai> relu = NouveauDetenu<TParametresCadreEssai>();
  banc.Relire();
  relu->Deserialiser(banc.formateur, TFSTout::Class());
  EXPECT_EQ(relu->FFrequence, TypeFrequenceImportExport::FE_IntervalleRegulier);
  EXPECT_EQ(relu->FOptions, p->FOptions);
}

}  // namespace
}  // namespace ks
