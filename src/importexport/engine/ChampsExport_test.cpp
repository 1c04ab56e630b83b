/*
 * Checks the text that export fields write. The first test sets one field at a time and reads its
 * text back through Ecrit, for ordinary values, edge values and fields put back to their initial
 * state. The second sends two rows through a whole export into a semicolon-delimited target held
 * in memory and compares the resulting bytes. Both tests create the settings object before any
 * field is used, since the expected commas, spaces and dates depend on it.
 */
#include "importexport/engine/ChampsExport.h"

#include <gtest/gtest.h>

#include <memory>

#include "core/system/Stream.h"
#include "core/testing/Affichage.h"
#include "core/text/Chaines.h"
#include "importexport/engine/CiblesExportTxt.h"
#include "importexport/engine/FormateursDuree.h"
#include "importexport/testing/ImportExportEssai.h"
#include "importexport/testing/ReglagesChampsEssai.h"

namespace ks {
namespace champs_export_test {

using essai::TReglagesChampsEssai;

// The variant starts as "#avant", so a field that leaves it alone can be told from one that writes
// an empty text.
QString Ecrit(TChampExport& AChamp, const TOptionsFormatImportExport& AOptions = {}) {
  QVariant valeur = QStringLiteral("#avant");
  AChamp.GetAs(valeur, AOptions);
  return valeur.toString();
}

TEST(ChampsExport, ValeursEcrites) {
  const TReglagesChampsEssai reglages;  // decimal ",", thousands " "
  TChampExportInteger entier("N", "Numéro", false);
  entier.SetVal(-42);
  EXPECT_EQ(Ecrit(entier), "-42");
  entier.InitialiserValeur();
  EXPECT_EQ(Ecrit(entier), "0");

  TChampExportSexe sexe("S", "Sexe", false);
  sexe.SetValeur(true);
  EXPECT_EQ(Ecrit(sexe), "F");
  sexe.SetValeur(false);
  EXPECT_EQ(Ecrit(sexe), "M");
  // After a reset the sex is neither "F" nor "M": the field has a third, unset state that writes
  // an empty text.
  sexe.InitialiserValeur();
  EXPECT_EQ(Ecrit(sexe), "");

  TChampExportDouble reel("R", "Montant", false);
  struct CasReel {
    double valeur;
    QString texte;
  };
  // Two decimals are expected even for whole amounts, with no thousands separator. The half in
  // -0.005 goes away from zero to "-0,01", while -0.004 rounds to zero and must lose its sign.
  for (const CasReel& c : {CasReel{1234.5, "1234,50"}, CasReel{1.0 / 3, "0,33"}, CasReel{-0.005, "-0,01"},
                           CasReel{0.004, "0,00"}, CasReel{-0.004, "0,00"}, CasReel{123456789012.345, "123456789012,35"}}) {
    reel.SetVal(c.valeur);
    EXPECT_EQ(Ecrit(reel), c.texte) << c.valeur;
  }
  // The reset takes the default given just before, so the text is "7,00" and not "0,00".
  reel.SetValDefaut(7);
  reel.InitialiserValeur();
  EXPECT_EQ(Ecrit(reel), "7,00");

  TChampExportDate date("D", "Date", false);
  EXPECT_EQ(Ecrit(date), "");
  EXPECT_FALSE(date.ValeurEstRenseignee());
  date.SetVal(EncodeDate(2015, 9, 1));
  EXPECT_EQ(Ecrit(date), "01/09/2015");
  EXPECT_TRUE(date.ValeurEstRenseignee());

  TChampExportDuree duree("H", "Durée", false);
  TOptionsFormatImportExport decimales;
  decimales.SetDureeEnDecimal(true);
  // 75 minutes is one hour and a quarter: "1h15", or 75 / 60 = 1.25 in decimal hours.
  duree.SetVal(DureeEnMinutes(75));
  EXPECT_EQ(Ecrit(duree), "1h15");
  EXPECT_EQ(Ecrit(duree, decimales), "1,25");
  // Hours do take the thousands separator, unlike the reals above.
  duree.SetVal(DureeEnMinutes(1234.0 * 60));
  EXPECT_EQ(Ecrit(duree), "1 234h00");
  // An infinite duration stands for no value, so both notations write an empty text.
  duree.SetVal(DureeInfinie());
  EXPECT_EQ(Ecrit(duree), "");
  EXPECT_EQ(Ecrit(duree, decimales), "");

  TChampExportBoolean booleen("B", "Actif", false);
  // An unset boolean writes nothing, which keeps it distinct from false, written "N".
  EXPECT_EQ(Ecrit(booleen), "");
  booleen.SetVal(false);
  EXPECT_EQ(Ecrit(booleen), "N");
  booleen.SetVal(true);
  EXPECT_EQ(Ecrit(booleen), "O");
  booleen.InitialiserValeur();
  EXPECT_EQ(Ecrit(booleen), "");

  // Other formats leave the data as it is.
  TOptionsFormatImportExport natif;
  // The "#avant" put in by Ecrit must come back untouched, whether the field holds a value or was
  // reset.
  natif.SetTypeFormat(TypeFormatImportExport::ieFormatNatif);
  for (TChampExport* champ : std::initializer_list<TChampExport*>{&entier, &sexe, &reel, &date, &duree, &booleen})
    EXPECT_EQ(Ecrit(*champ, natif), "#avant") << champ->Nom().toStdString();
}

TEST(ChampsExport, FichierDelimite) {
  const TReglagesChampsEssai reglages;
  QStringList journal;
  struct TLigne {
    double minutes;
    double montant;
    bool actif;
    TDateTime date;
  };
  // The second row gathers the edge values: a negative duration, a zero amount, false, and the
  // date 0, which is expected as an empty column.
  const TLigne lignes[] = {{75, 12.5, true, EncodeDate(2015, 9, 1)}, {-30, 0, false, 0}};
  auto export_ = CreerImportExport<essai::TExportEssai>(
      journal, 2,
      [](essai::TExportEssai& AExport) {
        AExport.AjouterChamp(std::make_unique<TChampExportDuree>("DUREE", "Durée", false));
        AExport.AjouterChamp(std::make_unique<TChampExportDouble>("MONTANT", "Montant", false));
        AExport.AjouterChamp(std::make_unique<TChampExportBoolean>("ACTIF", "Actif", false));
        AExport.AjouterChamp(std::make_unique<TChampExportDate>("DATE", "Date", false));
      },
      [&](essai::TExportEssai& AExport, int32_t ANumero) {
        // Row numbers start at 1, array indexes at 0.
        const TLigne& ligne = lignes[ANumero - 1];
        // The casts are unchecked: the indexes 0 to 3 must follow the order in which the fields
        // were added above.
        static_cast<TChampExportDuree*>(AExport.GetChamp(0))->SetVal(DureeEnMinutes(ligne.minutes));
        static_cast<TChampExportDouble*>(AExport.GetChamp(1))->SetVal(ligne.montant);
        static_cast<TChampExportBoolean*>(AExport.GetChamp(2))->SetVal(ligne.actif);
        static_cast<TChampExportDate*>(AExport.GetChamp(3))->SetVal(ligne.date);
      });
  export_->SetNombreTuple(-1);
  // One export object runs twice, but each pass gets its own stream and target, so the second
  // result doesn't follow the first in the same buffer.
  for (const bool enDecimal : {false, true}) {
    TOptionsFormatImportExport options;
    options.SetDureeEnDecimal(enDecimal);
    TMemoryStream flux;
    TCibleExportTxt cible(flux, TEncodage::UTF8(), u';', options);
    cible.SetAvecEntete(true);
    TCorrespondanceExport correspondance(QStringLiteral("Cours"));
    for (int32_t i = 0; i < export_->GetNbChamps(); ++i) 
      correspondance.AjouterChampAExporter(static_cast<TChampExport*>(export_->GetChamp(i)));
    EXPECT_EQ(export_->LancerExport(cible, correspondance, {}, nullptr), 2);
    // Only the duration column differs between the passes: -30 minutes is "- 0h30", with a blank
    // after the sign, or "-0,50" in decimal hours.
    const QString attendu = enDecimal ? QStringLiteral("Durée;Montant;Actif;Date\r\n1,25;12,50;O;01/09/2015\r\n"
                                                       "-0,50;0,00;N;\r\n")
                                      : QStringLiteral("Durée;Montant;Actif;Date\r\n1h15;12,50;O;01/09/2015\r\n"
                                                       "- 0h30;0,00;N;\r\n");
    // Comparing bytes rather than text also covers the UTF-8 mark at the start, the encoding of
    // "é" and the CR LF line ends.
    const QByteArray octets(reinterpret_cast<const char*>(flux.Memory()), qsizetype(flux.Contenu().size()));
    EXPECT_EQ(octets, QByteArray("\xEF\xBB\xBF") + attendu.toUtf8());
  }
}

}  // namespace champs_export_test
}  // namespace ks
