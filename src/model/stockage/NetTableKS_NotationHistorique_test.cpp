// The stored grading history: the bytes of each of the nine tables (written
// by hand from the field tables) read through the descriptors and written
// back, the promotion found by its kind, the required references of an
// average, no table before 12.0.0.0 and none exported.
#include "model/stockage/NetTableKS_NotationHistorique.h"

#include <gtest/gtest.h>

#include "model/base/BaseXiKS.h"
#include "model/tables/TableKS_Ressource.h"
#include "model/testing/StockageEssai.h"

namespace ks {
namespace notation_historique_stockee_test {

using essai::AjouterBrutEssai;
using essai::EcrireBlocEssai;
using essai::HexaEssai;
using essai::LireBlocEssai;
using essai::PremierNumeroEssai;

constexpr const char* cTablesNTNHT[] = {"SERVICENOTATIONHISTORIQUE",
                                        "CALENDRIERNOTATIONHISTORIQUE",
                                        "PERIODENOTATIONHISTORIQUE",
                                        "MODULENOTATIONHISTORIQUE",
                                        "RELATIONHISTORIQUEPERIODENOTATIONSERVICENOTATION",
                                        "RELATIONHISTORIQUEPERIODENOTATIONMODULENOTATION",
                                        "RELATIONHISTORIQUESERVICENOTATIONMODULENOTATION",
                                        "RELATIONHISTORIQUERESSOURCEPERIODENOTATION",
                                        "MOYENNEHISTORIQUE"};

// A base at a data version, the history tables empty but for these rows:
// class 22 (live), past-year promotion 23, a student's membership 31,
// past-year service 41, period 51, calendar 61, module 71.
struct TStandHistorique : essai::TStandStockage {
  uint32_t Classe22 = 0, Promo23 = 0, Appartenance31 = 0, Service41 = 0, Periode51 = 0, Calendrier61 = 0, Module71 = 0;

  explicit TStandHistorique(const TypeVersion& AVersion) : TStandStockage(AVersion) {
    TBaseXiKS& b = *Base.Base;
    for (TXiClientServeur_* t : std::initializer_list<TXiClientServeur_*>{
             b.XiServiceNotationHistorique(), b.XiCalendrierNotationHistorique(), b.XiPeriodeNotationHistorique(),
             b.XiModuleNotationHistorique(), b.XiRelationHistoriquePeriodeNotationServiceNotation(),
             b.XiRelationHistoriquePeriodeNotationModuleNotation(),
             b.XiRelationHistoriqueServiceNotationModuleNotation(), b.XiRelationHistoriqueRessourcePeriodeNotation(),
             b.XiMoyenneHistorique(), b.XiRelationHistoriqueRessourceEleve(), b.XiRessourceHistorique()})
      t->Vider();
    Classe22 = AjouterBrutEssai(b.XiRessource(), 22, [](TypeRessource& r) {
      r.Genre = TypeGenreRessource::Classe;
      r.Nom = QStringLiteral("C");
    });
    Promo23 = AjouterBrutEssai(b.XiRessourceHistorique(), 23, [](TypeRessourceHistorique& r) {
      r.Genre = TypeGenreRessource::Classe;
      r.Nom = QStringLiteral("P");
    });
    Appartenance31 = AjouterBrutEssai(b.XiRelationHistoriqueRessourceEleve(), 31, [](auto& r) { r.Annee = 2023; });
    Service41 =
        AjouterBrutEssai(b.XiServiceNotationHistorique(), 41, [](auto& r) { r.LibelleMatiere = QStringLiteral("S"); });
    Calendrier61 =
        AjouterBrutEssai(b.XiCalendrierNotationHistorique(), 61, [](auto& r) { r.Libelle = QStringLiteral("K"); });
    Periode51 = AjouterBrutEssai(b.XiPeriodeNotationHistorique(), 51, [](auto& r) { r.Libelle = QStringLiteral("P"); });
    Module71 = AjouterBrutEssai(b.XiModuleNotationHistorique(), 71, [](auto& r) { r.Libelle = QStringLiteral("UE"); });
  }
  TBaseXiKS& B() const { return *Base.Base; }
};

const QString cUneLigneNTNHT = QStringLiteral("07000000 01000000 41725469 ");

// --- the bytes, read and written back ----------------------------------------------------------

TEST(NetTableKS_NotationHistorique, OctetsLusEtRecrits) {
  const std::pair<const char*, const char*> cas[] = {
      // Ident, "M", optional, coefficient 1.00, eliminating 8.00, 5 credits, threshold 10.00
      {"SERVICENOTATIONHISTORIQUE", "07000000 01000000 4D 01 0001 0008 05000000 000A"},
      // Ident, 2023, "K"
      {"CALENDRIERNOTATIONHISTORIQUE", "07000000 E7070000 01000000 4B"},
      // Ident, 2023, "S1", calendar 61, 45000.0
      {"PERIODENOTATIONHISTORIQUE", "07000000 E7070000 02000000 5331 3D000000 0000000000F9E540"},
      // Ident, 2023, "U", past-year promotion 23, coefficient 1.00, rank 2, 6 credits, threshold 10.00
      {"MODULENOTATIONHISTORIQUE", "07000000 E7070000 01000000 55 03 17000000 0001 02000000 06000000 000A"},
      // Ident, service 41, period 51, calendar 61
      {"RELATIONHISTORIQUEPERIODENOTATIONSERVICENOTATION", "07000000 29000000 33000000 3D000000"},
      // Ident, 2023, module 71, period 51, calendar 61, DemiPointSuperieur, DixiemePointLePlusProche
      {"RELATIONHISTORIQUEPERIODENOTATIONMODULENOTATION", "07000000 E7070000 47000000 33000000 3D000000 01 06"},
      // Ident, service 41, module 71, rank 2
      {"RELATIONHISTORIQUESERVICENOTATIONMODULENOTATION", "07000000 29000000 47000000 02000000"},
      // Ident, live class 22, period 51, calendar 61, coefficient 1.00, PointSuperieur
      {"RELATIONHISTORIQUERESSOURCEPERIODENOTATION", "07000000 02 16000000 33000000 3D000000 0001 02"},
      // Ident, 2023, average 12.00, service 41, period 51, membership 31
      {"MOYENNEHISTORIQUE", "07000000 E7070000 000C 29000000 33000000 1F000000"},
  };
  for (const auto& [table, octets] : cas) {
    SCOPED_TRACE(table);
    TStandHistorique s({12, 0, 1, 0});
    // The row read must not meet the stand's own row of its table.
    const QString bloc = cUneLigneNTNHT + QString::fromLatin1(octets);
    EXPECT_EQ(LireBlocEssai(s, table, bloc), "");
    TXiClientServeur_* t = s.Descripteur(table)->Table();
    for (uint32_t n : t->Numeros())
      if (t->IdentDepuisNumero(n) != 7) t->SupprimerArticle(n);
    EXPECT_EQ(EcrireBlocEssai(s, table), HexaEssai(bloc));
  }
}

// A promotion is found in the table its kind names; a student's kind gives
// 0 and the error, the row is kept; writing such a row gives the error again.
TEST(NetTableKS_NotationHistorique, PromotionParSonGenre) {
  TStandHistorique s({12, 0, 1, 0});
  TXiModuleNotationHistorique* modules = s.B().XiModuleNotationHistorique();
  modules->Vider();
  ASSERT_EQ(LireBlocEssai(s, "MODULENOTATIONHISTORIQUE",
                          "08000000 02000000"
                          "41725469 07000000 E7070000 01000000 55 03 17000000 0001 02000000 06000000 000A"
                          "41725469 08000000 E7070000 01000000 56 02 16000000 0001 03000000 06000000 000A"),
            "");
  for (uint32_t n : modules->Numeros())
    EXPECT_EQ(modules->Lire(n).NumeroRessource, modules->Lire(n).Ident == 7 ? s.Promo23 : s.Classe22);
  modules->Vider();
  const QString erreurs =
      LireBlocEssai(s, "MODULENOTATIONHISTORIQUE",
                    cUneLigneNTNHT + "07000000 E7070000 01000000 55 00 17000000 0001 02000000 06000000 000A");
  EXPECT_TRUE(erreurs.contains(QStringLiteral("Table historique non prise en charge"))) << erreurs.toStdString();
  ASSERT_EQ(modules->NombreArticles(), 1);
  EXPECT_EQ(modules->Lire(PremierNumeroEssai(modules)).NumeroRessource, 0u);
  try {
    EcrireBlocEssai(s, "MODULENOTATIONHISTORIQUE");
    ADD_FAILURE() << "written without its error";
  } catch (EExceptionSerializationNetDonnee& e) {
    QStringList messages;
    essai::MessagesEssai(e.GetResultat().get(), messages);
    EXPECT_TRUE(messages.contains(QStringLiteral("Table historique non prise en charge")))
        << messages.join(u'\n').toStdString();
  }
  // An unknown past-year promotion is an unknown row of that table.
  TStandHistorique inconnue({12, 0, 1, 0});
  EXPECT_TRUE(LireBlocEssai(inconnue, "RELATIONHISTORIQUERESSOURCEPERIODENOTATION",
                            cUneLigneNTNHT + "07000000 03 63000000 33000000 00000000 0001 02")
                  .contains(QStringLiteral("IDENT = 99")));
}

// An average's membership is required: 0 reads with an error.
TEST(NetTableKS_NotationHistorique, MoyenneSansAppartenance) {
  TStandHistorique s({12, 0, 1, 0});
  const QString erreurs =
      LireBlocEssai(s, "MOYENNEHISTORIQUE", cUneLigneNTNHT + "07000000 E7070000 000C 29000000 33000000 00000000");
  EXPECT_FALSE(erreurs.isEmpty());
  EXPECT_FALSE(erreurs.contains(QStringLiteral("IDENT = 41")));
  ASSERT_EQ(s.B().XiMoyenneHistorique()->NombreArticles(), 1);  // the row is kept
  const TypeMoyenneHistorique m = s.B().XiMoyenneHistorique()->Lire(PremierNumeroEssai(s.B().XiMoyenneHistorique()));
  EXPECT_EQ(m.NumeroRelationHistoriqueRessourceEleve, 0u);
  EXPECT_EQ(m.NumeroServiceNotationHistorique, s.Service41);
  EXPECT_EQ(m.Moyenne, 0x0C00);
}

// No history before 12.0.0.0; none of the nine tables is exported.
TEST(NetTableKS_NotationHistorique, VersionsEtExport) {
  TStandHistorique ancien({11, 5, 0, 0});
  TStandHistorique courant({12, 0, 0, 0});
  for (const char* table : cTablesNTNHT) {
    SCOPED_TRACE(table);
    EXPECT_EQ(ancien.Descripteur(table), nullptr);
    ASSERT_NE(courant.Descripteur(table), nullptr);
    EXPECT_EQ(essai::DeclarationTableSQLEssai(courant.Descripteur(table), {}), "non exportée");
  }
}

}  // namespace notation_historique_stockee_test
}  // namespace ks
