#include "model/stockage/NetXiKS.h"

#include <gtest/gtest.h>

#include <set>
#include <stdexcept>

#include "core/serialisation/BinaryFormatter.h"
#include "core/serialisation/FinLecture.h"
#include "core/system/Stream.h"
#include "core/testing/FormateursTest.h"
#include "database/resultats/ResultatsNetBase.h"
#include "model/stockage/InstanciateurTableKS.h"
#include "model/stockage/NetTableKS_Civilite.h"
#include "model/stockage/ReferencesStockees.h"
#include "model/tables/TableKS_Lieu.h"
#include "model/tables/TableKS_Pays.h"
#include "model/testing/StockageEssai.h"

namespace ks {
namespace netxiks_test {

using essai::TStandStockage;

// The messages of AResultat and of everything chained under it, depth first.
void MessagesStockage(IResultat* AResultat, QStringList& AMessages, int ANiveau = 0) {
  if (!AResultat) return;
  AMessages << QString(ANiveau * 2, ' ') + AResultat->GetMessage();
  for (const Ptr<IResultat>& e : AResultat->GetResultats()) MessagesStockage(e.get(), AMessages, ANiveau + 1);
}

// Reads ADescripteur's block from AHexa; the messages of the read's errors.
QStringList LireBlocStocke(TNetXi* ADescripteur, const char* AHexa) {
  test::Banc<TBinaryFormatter> flux;
  flux.ChargerHexa(AHexa);
  QStringList messages;
  try {
    ADescripteur->Deserialiser(flux.formateur, TFSTout::Class());
  } catch (EExceptionDeserializationNetDonnee& e) {
    MessagesStockage(e.GetResultat().get(), messages);
  }
  return messages;
}

QString EcrireBlocStocke(TNetXi* ADescripteur) {
  test::Banc<TBinaryFormatter> flux;
  ADescripteur->Serialiser(flux.formateur, TFSTout::Class());
  return flux.Hexa();
}

QStringList NomsCivilites(TXiCivilite* ATable) {
  QStringList noms;
  for (uint32_t n : ATable->Numeros()) noms << QStringLiteral("%1:%2").arg(ATable->Lire(n).Ident).arg(ATable->Lire(n).Nom);
  return noms;
}

uint32_t AjouterCivilite(TXiCivilite* ATable, const QString& ANom) {
  TypeCivilite r;
  ATable->InitialiserNouvelArticle(r);
  r.Nom = ANom;
  return ATable->CreerArticle(r);
}


TEST(ListeTablesKS, UneLigneParTableDansLOrdre) {
  const auto& liste = TablesKS();
  ASSERT_EQ(liste.size(), 152u);
  std::set<QString> noms;
  for (std::size_t i = 0; i < liste.size(); ++i) {
    EXPECT_EQ(liste[i].Rang, int32_t(i + 1));
    EXPECT_TRUE(noms.insert(QString::fromLatin1(liste[i].NomInscrit)).second) << liste[i].NomInscrit;
    // Thresholds oldest first.
    for (std::size_t s = 1; s < liste[i].Seuils.size(); ++s) EXPECT_LT(liste[i].Seuils[s - 1], liste[i].Seuils[s]);
  }
  EXPECT_STREQ(LigneTableKS(6).NomInscrit, "CIVILITE");
  EXPECT_EQ(LigneTableKS(6).Seuils, (std::vector<TypeVersion>{{10, 0, 2}}));
  EXPECT_STREQ(LigneTableKS(105).NomInscrit, "RelationRessourceEleve");
  EXPECT_EQ(LigneTableKS(115).Seuils, (std::vector<TypeVersion>{{10, 0, 0}, {12, 0, 0}, {12, 0, 1}}));
  EXPECT_EQ(LigneTableKS(152).Disparition, (TypeVersion{12, 0, 0}));
  EXPECT_EQ(LigneTableKS(151).VersionMinimale, (TypeVersion{10, 0, 0, 0}));
}

// The first threshold the version is strictly below; -1: the current layout.
TEST(ListeTablesKS, ChoixDeLaDispositionParLaVersion) {
  const std::vector<TypeVersion> seuils{{10, 0, 0}, {12, 0, 0}};
  const struct {
    TypeVersion version;
    int32_t choix;
  } cas[] = {{{9, 5}, 0},          {{10, 0}, 0} /* 10.0 < 10.0.0 */, {{10, 0, 0}, 1}, {{11, 9, 9, 9}, 1},
             {{12, 0, 0}, -1},     {{12, 0, 0, 0}, -1},             {{13}, -1}};
  for (const auto& c : cas) EXPECT_EQ(ChoisirDispositionKS(c.version, seuils), c.choix) << c.version.EnChaine(".", 0).toStdString();
}

TEST(NetXiKS, CiviliteLueSelonLaVersionDesDonnees) {
  const struct {
    TypeVersion version;
    const char* classe;
  } cas[] = {{{10, 0, 1}, "TNetCiviliteAvant10_0_2"}, {{10, 0, 2}, "TNetCivilite"}, {{12, 0, 0, 0}, "TNetCivilite"}};
  for (const auto& c : cas) {
    TStandStockage stand(c.version);
    TNetXi* descripteur = stand.Descripteur("CIVILITE");
    ASSERT_TRUE(descripteur);
    EXPECT_EQ(descripteur->ClassName(), c.classe);
    EXPECT_EQ(stand.NetBase->Descripteurs[5], descripteur);
  }
}

// A table block as the file holds it, written by hand: ident counter, row
// count, each row behind its marker.
TEST(NetXiKS, BlocDesCivilitesEcritPuisRelu) {
  TStandStockage stand({12, 0, 0, 0});
  TXiCivilite* table = stand.Base->XiCivilite();
  table->SetDernierIdent(6);
  AjouterCivilite(table, QStringLiteral("Mme"));
  const QString attendu = "07 00 00 00 01 00 00 00 41 72 54 69 07 00 00 00 03 00 00 00 4D 6D 65";
  EXPECT_EQ(EcrireBlocStocke(stand.Descripteur("CIVILITE")), attendu);

  TStandStockage relue({12, 0, 0, 0});
  EXPECT_TRUE(LireBlocStocke(relue.Descripteur("CIVILITE"), attendu.toLatin1().constData()).isEmpty());
  EXPECT_EQ(NomsCivilites(relue.Base->XiCivilite()), QStringList{"7:Mme"});
  EXPECT_EQ(relue.Base->XiCivilite()->DernierIdent(), 7u);
  EXPECT_TRUE(relue.ServiceCivilite->Appels.isEmpty());
}

// A binary formatter reading a piece of its stream that ends at Fin (-1: none).
class TFormateurBorneEssai : public TBinaryFormatter, public IFinLecture {
  KS_CLASSE(TFormateurBorneEssai, TBinaryFormatter)
 public:
  using TBinaryFormatter::TBinaryFormatter;
  int64_t FinLecture() const override { return Fin; }
  int64_t Fin = -1;
};

// A data item is read within its own bytes: a text whose length fits in the
// stream but runs past the item's end is refused, and no row is created; the
// same in place (UTF-8 over memory) and through the formatter (ANSI).
TEST(NetXiKS, UneLongueurBorneeParLaFinDeLaDonnee) {
  for (const TypeEncodageFormateur encodage : {TypeEncodageFormateur::UTF8, TypeEncodageFormateur::ANSI}) {
    SCOPED_TRACE(int(encodage));
    TStandStockage stand({12, 0, 0, 0});
    test::Banc<TFormateurBorneEssai> flux;
    // The block (23 bytes) says "Mme" in 5 bytes; the next item's bytes follow.
    flux.ChargerHexa("07 00 00 00 01 00 00 00 41 72 54 69 07 00 00 00 05 00 00 00 4D 6D 65"
                     "4D 6D 00 00 00 00 00 00");
    flux.formateur->SetEncodage(encodage);
    flux.formateur->Fin = 23;
    bool refuse = false;
    try {
      stand.Descripteur("CIVILITE")->Deserialiser(flux.formateur, TFSTout::Class());
      refuse = false;
    } catch (const Exception&) {
      refuse = true;
    }
    EXPECT_TRUE(refuse);
    EXPECT_TRUE(NomsCivilites(stand.Base->XiCivilite()).isEmpty());
    // Without the bound, the same bytes are read as the stream allows.
    TStandStockage libre({12, 0, 0, 0});
    flux.Relire();
    flux.formateur->Fin = -1;
    EXPECT_NO_THROW(libre.Descripteur("CIVILITE")->Deserialiser(flux.formateur, TFSTout::Class()));
    EXPECT_EQ(NomsCivilites(libre.Base->XiCivilite()).size(), 1);
  }
}

// The older layout: a 12-byte short string; a length above 5 is that row's
// conversion error and the row is kept; a row never written is reported.
TEST(NetXiKS, AncienneDispositionDesCivilites) {
  TStandStockage stand({10, 0, 1});
  const QStringList erreurs =
      LireBlocStocke(stand.Descripteur("CIVILITE"),
                     "09 00 00 00 03 00 00 00"
                     "41 72 54 69 07 00 00 00 02 00 4D 00 2E 00 00 00 00 00 00 00"   // 7 "M."
                     "41 6E 45 63"                                                    // not written
                     "41 72 54 69 09 00 00 00 06 00 41 00 42 00 43 00 44 00 45 00");  // length 6
  EXPECT_EQ(NomsCivilites(stand.Base->XiCivilite()), (QStringList{"7:M.", "9:"}));
  EXPECT_EQ(erreurs, (QStringList{
                         "Erreur de désérialisation NetDonnee CIVILITE",
                         "  LireDonnee CIVILITE : Erreur chargement",
                         "    CIVILITE - Article non écrit",
                         "    LireArticle CIVILITE : Erreur de convertion",
                         "      Une chaîne courte de taille 6 ne peut être traitée en tant que TypeChaineCourte5",
                     }));
  // An older layout is never written.
  EXPECT_THROW(EcrireBlocStocke(stand.Descripteur("CIVILITE")), std::logic_error);
}

// An empty table receives its initial rows through the service; a failure
// of one creation leaves the next; a table that holds rows receives none.
TEST(NetXiKS, ArticlesInitiauxDesCivilites) {
  {
    TStandStockage stand({12, 0, 0, 0});
    stand.ServiceCivilite->Refuses = {QStringLiteral("Mlle")};
    EXPECT_TRUE(LireBlocStocke(stand.Descripteur("CIVILITE"), "00 00 00 00 00 00 00 00").isEmpty());
    EXPECT_EQ(stand.ServiceCivilite->Appels, (QStringList{"M.", "Mlle", "Mme"}));
    EXPECT_EQ(NomsCivilites(stand.Base->XiCivilite()), (QStringList{"1:M.", "2:Mme"}));
  }
  {
    TStandStockage stand({12, 0, 0, 0});
    LireBlocStocke(stand.Descripteur("CIVILITE"), "03 00 00 00 01 00 00 00 41 72 54 69 03 00 00 00 02 00 00 00 44 72");
    EXPECT_TRUE(stand.ServiceCivilite->Appels.isEmpty());
    EXPECT_EQ(NomsCivilites(stand.Base->XiCivilite()), QStringList{"3:Dr"});
  }
}

// Below its minimum version a table has no descriptor and its rows still get
// idents; a dropped table is registered only below the version that dropped it.
TEST(NetXiKS, VersionMinimaleEtTableDisparue) {
  TStandStockage stand({10, 0, 2});
  const TLigneTableKS recente{0, "Essai", "ESSAI", {11, 0, 0, 0}, {}, {}};
  EXPECT_EQ(InstancierTableKS(stand.NetBase.get(), recente, {}, &FabriqueNetXiKS<TNetCivilite>, &TXiCivilite::Class()),
            nullptr);
  EXPECT_EQ(stand.Base->XiCivilite()->GetPersistance()->Nom(), "TXiCivilite_tmp");
  EXPECT_EQ(stand.Base->XiCivilite()->Lire(AjouterCivilite(stand.Base->XiCivilite(), "Pr")).Ident, 1u);

  const TLigneTableKS disparue{0, "Essai", "ESSAIANCIEN", {}, {}, {11, 0, 0}};
  EXPECT_NE(InstancierTableKS(stand.NetBase.get(), disparue, {}, &FabriqueNetXiKS<TNetCivilite>, nullptr), nullptr);
  TStandStockage recent({11, 0, 0});
  EXPECT_EQ(InstancierTableKS(recent.NetBase.get(), disparue, {}, &FabriqueNetXiKS<TNetCivilite>, nullptr), nullptr);
  // Older descriptors and thresholds must agree in number.
  EXPECT_THROW(InstancierTableKS(recent.NetBase.get(), LigneTableKS(6), {}, &FabriqueNetXiKS<TNetCivilite>, nullptr),
               std::logic_error);
}

// Each rule over 0, a known Ident and an unknown one, reading and writing.
TEST(ReferencesStockees, ReglesDeReference) {
  TStandStockage stand({12, 0, 0, 0});
  TXiCivilite* civilites = stand.Base->XiCivilite();
  civilites->SetDernierIdent(4);
  const uint32_t connu = AjouterCivilite(civilites, "M.");  // Ident 5
  const uint32_t x = AjouterCivilite(civilites, "Mme");     // Ident 6
  ASSERT_EQ(civilites->Lire(connu).Ident, 5u);
  const TObject* convertie = stand.Base->XiPays();
  using R = TypeRegleReference;
  const QString lecture = "Erreur conversion déserialisation TXiPays";
  const QString ecriture = "Erreur conversion sérialisation TXiPays";
  const struct {
    R regle;
    uint32_t valeur;
    uint32_t lu;
    QString erreurLecture;
    uint32_t ecrit;  // the number written back: 0, connu, or an unknown number 99
    QString erreurEcriture;
  } cas[] = {
      {R::RR_Tolerante, 0, 0, {}, 0, {}},
      {R::RR_Tolerante, 99, 0, {}, 0, {}},
      {R::RR_ToleranteAvecDefaut, 0, x, {}, 6, {}},
      {R::RR_ToleranteAvecDefaut, 99, x, {}, 6, {}},
      {R::RR_Optionnelle, 0, 0, {}, 0, {}},
      {R::RR_Optionnelle, 99, 0, "Article inexistant TXiCivilite - IDENT = 99", 0,
       "Article inexistant TXiCivilite - Numero = 99"},
      {R::RR_Obligatoire, 0, 0, "Article inexistant TXiCivilite - IDENT = 0", 0,
       "Article inexistant TXiCivilite - Numero = 0"},
      {R::RR_Obligatoire, 99, 0, "Article inexistant TXiCivilite - IDENT = 99", 0,
       "Article inexistant TXiCivilite - Numero = 99"},
      {R::RR_DefautX, 0, x, {}, 6, {}},
      {R::RR_DefautX, 99, x, {}, 6, {}},
      {R::RR_ZeroGardeSinonX, 0, 0, {}, 0, {}},
      {R::RR_ZeroGardeSinonX, 99, x, {}, 6, {}},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(QStringLiteral("regle %1 valeur %2").arg(int(c.regle)).arg(c.valeur).toStdString());
    Ptr<IResultat> erreur;
    EXPECT_EQ(IdentEnNumero(civilites, c.valeur, c.regle, erreur, convertie, x), c.lu);
    QStringList messages;
    MessagesStockage(erreur.get(), messages);
    EXPECT_EQ(messages, (c.erreurLecture.isEmpty() ? QStringList{} : QStringList{lecture, "  " + c.erreurLecture}));
    Ptr<IResultat> erreurEcriture;
    EXPECT_EQ(NumeroEnIdent(civilites, c.valeur, c.regle, erreurEcriture, convertie, x), c.ecrit);
    messages.clear();
    MessagesStockage(erreurEcriture.get(), messages);
    EXPECT_EQ(messages, (c.erreurEcriture.isEmpty() ? QStringList{} : QStringList{ecriture, "  " + c.erreurEcriture}));
    // A known row, under every rule.
    Ptr<IResultat> aucune;
    EXPECT_EQ(IdentEnNumero(civilites, 5, c.regle, aucune, convertie, x), connu);
    EXPECT_EQ(NumeroEnIdent(civilites, connu, c.regle, aucune, convertie, x), 5u);
    EXPECT_FALSE(aucune);
  }
  // No referenced table, no converted table.
  Ptr<IResultat> erreur;
  EXPECT_EQ(IdentEnNumero(nullptr, 3, R::RR_Obligatoire, erreur, nullptr), 0u);
  QStringList messages;
  MessagesStockage(erreur.get(), messages);
  EXPECT_EQ(messages, (QStringList{"Erreur conversion déserialisation Table obsolète et supprimée",
                                   "  Table inexistante - IDENT = 3"}));
}

TEST(ReferencesStockees, AdresseLueTolerantEcriteOptionnelle) {
  TStandStockage stand({12, 0, 0, 0});
  const TypeNetAdresse stockee{"1 rue", "", "", "", "75001", 42, 0, 7};
  TypeAdresse adresse;
  Ptr<IResultat> erreur;
  TAdresseNetHelper::NetAdresseToAdresse(stand.Base.Base.get(), stand.Base->XiCivilite(), erreur, adresse, stockee);
  EXPECT_FALSE(erreur);
  EXPECT_EQ(adresse.Adresse1, "1 rue");
  EXPECT_EQ(adresse.CodePostal, "75001");
  EXPECT_EQ(adresse.Ville, 0u);
  EXPECT_EQ(adresse.NumeroProvince, 0u);

  adresse.Ville = 3;
  TypeNetAdresse ecrite;
  TAdresseNetHelper::AdresseToNetAdresse(stand.Base.Base.get(), stand.Base->XiCivilite(), erreur, ecrite, adresse);
  EXPECT_EQ(ecrite.Adresse1, "1 rue");
  EXPECT_EQ(ecrite.IdentLieu, 0u);
  QStringList messages;
  MessagesStockage(erreur.get(), messages);
  EXPECT_EQ(messages, (QStringList{"Erreur conversion sérialisation TXiCivilite",
                                   "  Article inexistant TXiLieu - Numero = 3"}));
  EXPECT_EQ(OctetsEnregistrementStocke(TypeNetAdresse{"A", "", "", "", "", 1, 2, 3}).size(), 4u * 5 + 1 + 12);
}

// The SQL export harness: declarations in registration order, then the rows.
TEST(NetXiKS, StructureSQLDesCivilites) {
  TStandStockage stand({12, 0, 0, 0});
  // Between the tables before and after it in registration order.
  EXPECT_TRUE(essai::DeclarationsSQL(*stand.NetBase)
                  .contains("\nTABLE KAL_CIVILITE (TXiCivilite)\n"
                            "  IDENT INTEGER NOT NULL\n"
                            "  NOM VARCHAR (25)\n"
                            "  PK PK_KAL_CIVILITE (IDENT)\n"
                            "  INDEX IX_KAL_CIVILITE UNIQUE (NOM)\n"
                            "TABLE KAL_CopieGroupeUtilisateur"));
  stand.Base->XiCivilite()->SetDernierIdent(6);
  AjouterCivilite(stand.Base->XiCivilite(), "L'abbé");
  EXPECT_EQ(essai::LignesSQL(stand.Descripteur("CIVILITE")), QStringList{"7, 'L''abbé'"});
}

}  // namespace netxiks_test
}  // namespace ks
