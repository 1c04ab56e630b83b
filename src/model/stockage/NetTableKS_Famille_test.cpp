// The stored families, sub-families and links, links between resources,
// sites, journeys, places and display panels: the bytes of each layout
// (written by hand from the field tables) read through the descriptors and
// written back, the older layouts, the references, the initial rows (the
// family "CFA", its sub-families, the default site, the journeys), the SQL
// declarations and values.
#include "model/stockage/NetTableKS_Famille.h"

#include <gtest/gtest.h>

#include "model/base/BaseXiKS.h"
#include "model/tables/TableKS_Calendrier.h"
#include "model/tables/TableKS_CalendrierNotation.h"
#include "model/tables/TableKS_CopieUtilisateur.h"
#include "model/tables/TableKS_Cours.h"
#include "model/tables/TableKS_Cursus.h"
#include "model/tables/TableKS_Eleve.h"
#include "model/tables/TableKS_Entreprise.h"
#include "model/tables/TableKS_Matiere.h"
#include "model/tables/TableKS_Pays.h"
#include "model/tables/TableKS_Ressource.h"
#include "model/testing/StockageEssai.h"

namespace ks {
namespace famille_stockee_test {

using essai::AjouterBrutEssai;
using essai::EcrireBlocEssai;
using essai::HexaEssai;
using essai::LireBlocEssai;

// A base at a data version, the tables of this unit empty, with the services
// of families and sub-families, and the rows they refer to: family 8 (of
// subjects) and its sub-family 9, room 21 (code "R21", name "Salle 21") and
// class 22, country 11, user copy 12, panel 8.
struct TStandFamilles : essai::TStandStockage {
  Ptr<essai::TServiceFamilleEssai> Familles;
  Ptr<essai::TServiceSousFamilleEssai> SousFamilles;
  uint32_t Famille = 0, SousFamille = 0, Salle = 0, Classe = 0, Pays = 0, Copie = 0, Panneau = 0;

  explicit TStandFamilles(const TypeVersion& AVersion) : TStandStockage(AVersion) {
    TBaseXiKS& b = *Base.Base;
    for (TXiClientServeur_* t : std::initializer_list<TXiClientServeur_*>{
             b.XiFamille(), b.XiSousFamille(), b.XiRelationFamille(), b.XiRelationRessources(), b.XiSite(),
             b.XiTrajetSite(), b.XiLieu(), b.XiPanneauLumineux(), b.XiInfoAfficheePanneauLumineux(),
             b.XiRelationPanneauLumineuxRessource()})
      t->Vider();
    Familles = Nouveau<essai::TServiceFamilleEssai>(b.XiFamille());
    SousFamilles = Nouveau<essai::TServiceSousFamilleEssai>(b.XiSousFamille());
    essai::InstallerServiceEssai<IServiceFamille>(Proxies, Familles.get());
    essai::InstallerServiceEssai<IServiceSousFamille>(Proxies, SousFamilles.get());
    Famille = AjouterBrutEssai(b.XiFamille(), 8, [](TypeFamille& r) {
      r.Nom = QStringLiteral("Niveaux");
      r.Genres = TypeGenresFamilles{TypeGenreFamilles::GF_Matieres};
    });
    SousFamille = AjouterBrutEssai(b.XiSousFamille(), 9, [this](TypeSousFamille& r) {
      r.NumeroFamille = Famille;
      r.Nom = QStringLiteral("Un");
    });
    Salle = AjouterBrutEssai(b.XiRessource(), 21, [](TypeRessource& r) {
      r.Genre = TypeGenreRessource::Salle;
      r.Code = QStringLiteral("R21");
      r.Nom = QStringLiteral("Salle 21");
    });
    Classe = AjouterBrutEssai(b.XiRessource(), 22, [](TypeRessource& r) {
      r.Genre = TypeGenreRessource::Classe;
      r.Code = QStringLiteral("C22");
      r.Nom = QStringLiteral("Classe 22");
    });
    Pays = AjouterBrutEssai(b.XiPays(), 11, [](auto&) {});
    Copie = AjouterBrutEssai(b.XiCopieUtilisateur(), 12, [](auto&) {});
    Panneau = AjouterBrutEssai(b.XiPanneauLumineux(), 8, [](TypePanneauLumineux& r) { r.Nom = QStringLiteral("P8"); });
  }
  TBaseXiKS& B() const { return *Base.Base; }
  // The sites as "name default", and the journeys as "A>B time" (by site
  // name), in number order.
  QStringList Sites() const {
    QStringList lignes;
    for (uint32_t n : B().XiSite()->Numeros())
      lignes << QStringLiteral("%1 %2").arg(B().XiSite()->Nom(n)).arg(bool(B().XiSite()->Lire(n).EstParDefaut));
    return lignes;
  }
  QStringList Trajets() const {
    QStringList lignes;
    for (uint32_t n : B().XiTrajetSite()->Numeros()) {
      const TypeTrajetSite t = B().XiTrajetSite()->Lire(n);
      lignes << QStringLiteral("%1>%2 %3").arg(B().XiSite()->Nom(t.NumeroSiteA), B().XiSite()->Nom(t.NumeroSiteB))
                    .arg(t.DureeTrajet);
    }
    return lignes;
  }
};

// --- current layouts: the bytes, read and written back -------------------------------------

struct CasOctetsNTFT {
  const char* Table;
  const char* Octets;  // a block of one row of ident 7
};

TEST(NetTableKS_Famille, OctetsLusEtRecrits) {
  const CasOctetsNTFT cas[] = {
      // Ident, Genres {GF_Matieres, GF_Cours, GF_Calendriers} (2 bytes), Nom "F", EstPublie, IdentProprio 12
      {"FAMILLE", "07000000 01000000 41725469  07000000 8120 01000000 46 01 0C000000"},
      // Ident, IdentFamille 8, Nom "T1"
      {"SOUSFAMILLE", "07000000 01000000 41725469  07000000 08000000 02000000 5431"},
      // Ident, IdentElement 21, GenreFamille GF_Salles, IdentFamille 8, IdentSousFamille 9
      {"RELATIONFAMILLE", "07000000 01000000 41725469  07000000 15000000 04 08000000 09000000"},
      // Ident, IdentRessource1 21, IdentRessource2 22
      {"RELATIONRESSOURCES", "07000000 01000000 41725469  07000000 15000000 16000000"},
      // Ident, Nom "S", Couleur the system colour clBtnFace (kept as stored), EstParDefaut
      {"SITE", "07000000 01000000 41725469  07000000 01000000 53 0F0000FF 01"},
      // Ident, IdentPays 11, Libelle "L"
      {"LIEU", "07000000 01000000 41725469  07000000 0B000000 01000000 4C"},
      // Ident, Nom "N", 4 hours, interval 5, both natures, owner 12, establishment "E", page "",
      // theme Azur, light text on dark, font 100 %, memo shown, not published
      {"PANNEAULUMINEUX",
       "07000000 01000000 41725469  07000000 01000000 4E 04000000 05000000 03 0C000000 01000000 45 00000000 15 01 "
       "64000000 01 00"},
      // Ident, panel 8, gap_Type, ranks 1 and 2, visible
      {"INFOAFFICHEEPANNEAULUMINEUX", "07000000 01000000 41725469  07000000 08000000 10 01000000 02000000 01"},
      // Ident, resource 21, panel 8
      {"PANNEAULUMINEUXRESSOURCE", "07000000 01000000 41725469  07000000 15000000 08000000"},
  };
  for (const CasOctetsNTFT& c : cas) {
    TStandFamilles s({12, 0, 1, 0});
    if (QByteArray(c.Table) == "FAMILLE") {
      s.B().XiSousFamille()->Vider();
      s.B().XiFamille()->Vider();
    }
    if (QByteArray(c.Table) == "SOUSFAMILLE") s.B().XiSousFamille()->Vider();
    if (QByteArray(c.Table) == "PANNEAULUMINEUX") s.B().XiPanneauLumineux()->Vider();
    EXPECT_EQ(LireBlocEssai(s, c.Table, QString::fromLatin1(c.Octets)), "") << c.Table;
    EXPECT_EQ(EcrireBlocEssai(s, c.Table), HexaEssai(QString::fromLatin1(c.Octets))) << c.Table;
  }
}

// A journey between two sites, neither the default: no journey is added
// (it would carry the required site 0), the block writes back as read.
TEST(NetTableKS_Famille, TrajetSansSiteParDefaut) {
  TStandFamilles s({12, 0, 1, 0});
  AjouterBrutEssai(s.B().XiSite(), 8, [](TypeSite& r) { r.Nom = QStringLiteral("A"); });
  AjouterBrutEssai(s.B().XiSite(), 9, [](TypeSite& r) { r.Nom = QStringLiteral("B"); });
  const QString bloc = QStringLiteral("07000000 01000000 41725469  07000000 08000000 09000000 0A000000");
  EXPECT_EQ(LireBlocEssai(s, "TRAJETSITE", bloc), "");
  EXPECT_EQ(s.Trajets(), QStringList{QStringLiteral("A>B 10")});
  EXPECT_EQ(EcrireBlocEssai(s, "TRAJETSITE"), HexaEssai(bloc));
}

// What the rows read hold.
TEST(NetTableKS_Famille, LignesLues) {
  TStandFamilles s({12, 0, 1, 0});
  ASSERT_EQ(LireBlocEssai(s, "RELATIONFAMILLE", "07000000 01000000 41725469 07000000 15000000 04 08000000 09000000"), "");
  const TypeRelationFamille lien = s.B().XiRelationFamille()->Lire(essai::PremierNumeroEssai(s.B().XiRelationFamille()));
  EXPECT_EQ(lien.NumeroElement, s.Salle);
  EXPECT_EQ(lien.GenreFamille, TypeGenreFamilles::GF_Salles);
  EXPECT_EQ(lien.NumeroFamille, s.Famille);
  EXPECT_EQ(lien.NumeroSousFamille, s.SousFamille);
  // The link between resources takes their genres, codes and names from the resources read before it.
  ASSERT_EQ(LireBlocEssai(s, "RELATIONRESSOURCES", "07000000 01000000 41725469 07000000 15000000 16000000"), "");
  const TypeRelationRessources r = s.B().XiRelationRessources()->Lire(essai::PremierNumeroEssai(s.B().XiRelationRessources()));
  EXPECT_EQ(QStringLiteral("%1 %2 %3 %4 %5 %6 %7 %8")
                .arg(IdentifiantEnum(r.GenreRessource1), r.CodeRessource1, r.NomRessource1,
                     IdentifiantEnum(r.GenreRessource2), r.CodeRessource2, r.NomRessource2)
                .arg(bool(r.EstExtrait))
                .arg(bool(r.EstVisualisable)),
            "Salle R21 Salle 21 Classe C22 Classe 22 0 1");
  EXPECT_EQ(r.NumeroRessource1, s.Salle);
  EXPECT_EQ(r.NumeroRessource2, s.Classe);
  ASSERT_EQ(LireBlocEssai(s, "PANNEAULUMINEUXRESSOURCE", "07000000 01000000 41725469 07000000 15000000 08000000"), "");
  const TypeRelationPanneauLumineuxRessource p =
      s.B().XiRelationPanneauLumineuxRessource()->Lire(essai::PremierNumeroEssai(s.B().XiRelationPanneauLumineuxRessource()));
  EXPECT_EQ(p.NumeroRessource, s.Salle);
  EXPECT_EQ(p.NumeroPanneauLumineux, s.Panneau);
}

// The element of a family link is looked up in the table its genre names.
TEST(NetTableKS_Famille, TableDesElementsParGenre) {
  TStandFamilles s({12, 0, 1, 0});
  TBaseXiKS& b = s.B();
  const std::pair<TypeGenreFamilles, TXiClientServeur_*> cas[] = {
      {TypeGenreFamilles::GF_Matieres, b.XiMatiere()},
      {TypeGenreFamilles::GF_Professeurs, b.XiRessource()},
      {TypeGenreFamilles::GF_Classes, b.XiRessource()},
      {TypeGenreFamilles::GF_Eleves, b.XiEleve()},
      {TypeGenreFamilles::GF_Salles, b.XiRessource()},
      {TypeGenreFamilles::GF_Cursus, b.XiCursus()},
      {TypeGenreFamilles::GF_Modules, b.XiModule()},
      {TypeGenreFamilles::GF_Cours, b.XiCours()},
      {TypeGenreFamilles::GF_Entreprises, b.XiEntreprise()},
      {TypeGenreFamilles::GF_MaitresDeStage, b.XiMaitreDeStage()},
      {TypeGenreFamilles::GF_PeriodesNotation, b.XiPeriodeNotation()},
      {TypeGenreFamilles::GF_PanneauLumineux, b.XiPanneauLumineux()},
      {TypeGenreFamilles::GF_CalendriersNotation, b.XiCalendrierNotation()},
      {TypeGenreFamilles::GF_Calendriers, b.XiCalendrier()},
      {TypeGenreFamilles(20), b.XiRessource()},
  };
  for (const auto& [genre, table] : cas) {
    ASSERT_NE(table, nullptr) << int(genre);
    EXPECT_EQ(TNetRelationFamille::TableElements(&b, genre), table) << int(genre);
  }
  // A link to an element its table does not hold: 0 and an error, the row kept.
  const QString erreurs =
      LireBlocEssai(s, "RELATIONFAMILLE", "07000000 01000000 41725469 07000000 15000000 00 08000000 09000000");
  EXPECT_TRUE(erreurs.contains("Article inexistant TXiMatiere - IDENT = 21")) << erreurs.toStdString();
  EXPECT_EQ(s.B().XiRelationFamille()->NombreArticles(), 1);
}

// --- older layouts ---------------------------------------------------------------------------

TEST(NetTableKS_Famille, DispositionsAnciennes) {
  {
    // A family below 11.0.0: its one-byte genres keep their names and ordinals.
    TStandFamilles s({10, 5, 0});
    s.B().XiSousFamille()->Vider();
    s.B().XiFamille()->Vider();
    ASSERT_EQ(LireBlocEssai(s, "FAMILLE", "07000000 01000000 41725469 07000000 81 01000000 46 00 0C000000"), "");
    const TypeFamille f = s.B().XiFamille()->Lire(essai::PremierNumeroEssai(s.B().XiFamille()));
    EXPECT_EQ(f.Genres, (TypeGenresFamilles{TypeGenreFamilles::GF_Matieres, TypeGenreFamilles::GF_Cours}));
    EXPECT_EQ(f.Proprietaire, s.Copie);
    // The older layout declares the same SQL export, from its own record.
    TNetXi* ancien = s.Descripteur("FAMILLE");
    EXPECT_TRUE(ancien->LectureSeule());
    const std::initializer_list<const char*> classes{"TXiCopieUtilisateur"};
    TStandFamilles courant({12, 0, 1, 0});
    EXPECT_EQ(essai::DeclarationSQLEssai(ancien, classes), essai::DeclarationSQLEssai(courant.Descripteur("FAMILLE"), classes));
    TypeNetFamilleAvant11_0_0 e;
    e.Ident = 7;
    e.Genres = TypeGenresFamillesAvant11_0_0{TypeGenreFamillesAvant11_0_0::GF_Matieres, TypeGenreFamillesAvant11_0_0::GF_Cours};
    e.Nom = QStringLiteral("F");
    e.IdentProprio = 12;
    const Ptr<IGestionStructure> gestion = Supports<IGestionStructure>(static_cast<IInterface*>(ancien));
    TStructureTable structure(TypeFormatSpecifiqueSQL::FSSQL_Aucun);
    ASSERT_TRUE(gestion && gestion->DeclarerStructureSQL(structure));
    TDictionnaireStructureChamp champs;
    for (int32_t c = 0; c < structure.NombreChamps(); ++c) champs.Add(structure.GetChampDepuisIndex(c));
    gestion->RemplirValeursSQL(champs, &e);
    EXPECT_EQ(champs.GetItem(QStringLiteral("GENRES"))->GetValeur(), "'GF_Matieres, GF_Cours'");
    EXPECT_EQ(champs.GetItem(QStringLiteral("IDENTPROPRIO"))->GetValeur(), "12");
  }
  {
    // A site below 11.0.0: its name a short string of 30 (2 + 60 bytes).
    TStandFamilles s({10, 5, 0});
    const QString nom = QStringLiteral("0100 5300") + QString(58 * 2, u'0');
    ASSERT_EQ(LireBlocEssai(s, "SITE", QStringLiteral("07000000 01000000 41725469 07000000 ") + nom + " FF000000 01"), "");
    EXPECT_EQ(s.Sites(), QStringList{QStringLiteral("S 1")});
    // A stored length above 30: the row's error, the row kept.
    TStandFamilles long_({10, 5, 0});
    const QString tropLong = QStringLiteral("1F00 5300") + QString(58 * 2, u'0');
    EXPECT_NE(LireBlocEssai(long_, "SITE", QStringLiteral("07000000 01000000 41725469 07000000 ") + tropLong + " FF000000 01"),
              "");
    EXPECT_EQ(long_.B().XiSite()->NombreArticles(), 1);
  }
  {
    // A link between resources below 10.0.0 loses its flag Obligatoire.
    TStandFamilles s({9, 0, 0});
    ASSERT_EQ(LireBlocEssai(s, "RELATIONRESSOURCES", "07000000 01000000 41725469 07000000 15000000 16000000 01"), "");
    const TypeRelationRessources r = s.B().XiRelationRessources()->Lire(essai::PremierNumeroEssai(s.B().XiRelationRessources()));
    EXPECT_EQ(r.NumeroRessource1, s.Salle);
    EXPECT_EQ(r.NumeroRessource2, s.Classe);
    EXPECT_EQ(r.CodeRessource2, QStringLiteral("C22"));
  }
}

// --- initial rows -----------------------------------------------------------------------------

TEST(NetTableKS_Famille, FamilleCFA) {
  {
    // "CCCA" of subjects becomes "CFA", even when the flag forbids adding rows; no second "CFA".
    TStandFamilles s({12, 0, 1, 0});
    s.Base.Configuration()->FCFAActive = true;
    TypeFamille f = s.B().XiFamille()->Lire(s.Famille);
    f.Nom = QStringLiteral("CCCA");
    s.B().XiFamille()->ModifierArticle(s.Famille, f);
    TGestionnaireArticlesInitiauxFamille(&s.B()).CreerArticlesInitiaux(true);
    EXPECT_EQ(s.Familles->Appels, QStringList{QStringLiteral("ModifierNom CFA")});
    EXPECT_EQ(s.B().XiFamille()->NumeroFamilleCFA(), s.Famille);
    EXPECT_EQ(s.B().XiFamille()->NombreArticles(), 1);
  }
  {
    // The mode on, no "CFA": the family of subjects and its five sub-families, in order.
    TStandFamilles s({12, 0, 1, 0});
    s.Base.Configuration()->FCFAActive = true;
    TGestionnaireArticlesInitiauxFamille(&s.B()).CreerArticlesInitiaux(false);
    TGestionnaireArticlesInitiauxSousFamille(&s.B()).CreerArticlesInitiaux(false);
    const uint32_t cfa = s.B().XiFamille()->NumeroFamilleCFA();
    ASSERT_NE(cfa, 0u);
    EXPECT_EQ(s.B().XiFamille()->Lire(cfa).Genres, TypeGenresFamilles{TypeGenreFamilles::GF_Matieres});
    EXPECT_EQ(s.SousFamilles->Appels, (QStringList{"Creer T1", "Creer T2", "Creer T3", "Creer A1", "Creer A2"}));
    for (const char* nom : {"T1", "T2", "T3", "A1", "A2"})
      EXPECT_NE(s.B().XiSousFamille()->NumeroParFamilleEtNom(cfa, QString::fromLatin1(nom)), 0u) << nom;
    // Run again: nothing more; a refused sub-family leaves the others.
    TGestionnaireArticlesInitiauxFamille(&s.B()).CreerArticlesInitiaux(false);
    TGestionnaireArticlesInitiauxSousFamille(&s.B()).CreerArticlesInitiaux(false);
    EXPECT_EQ(s.Familles->Appels, QStringList{QStringLiteral("Creer CFA")});
    EXPECT_EQ(s.SousFamilles->Appels.size(), 5);
  }
  {
    // "CFA" without the subjects' genre gets it, unless the flag is set; the mode off: nothing.
    TStandFamilles s({12, 0, 1, 0});
    TypeFamille f = s.B().XiFamille()->Lire(s.Famille);
    f.Nom = QStringLiteral("CFA");
    f.Genres = TypeGenresFamilles{TypeGenreFamilles::GF_Salles};
    s.B().XiFamille()->ModifierArticle(s.Famille, f);
    TGestionnaireArticlesInitiauxFamille(&s.B()).CreerArticlesInitiaux(false);
    EXPECT_TRUE(s.Familles->Appels.isEmpty());
    s.Base.Configuration()->FCFAActive = true;
    TGestionnaireArticlesInitiauxFamille(&s.B()).CreerArticlesInitiaux(true);
    EXPECT_TRUE(s.Familles->Appels.isEmpty());
    s.SousFamilles->Refuses = QStringList{"T2"};
    TGestionnaireArticlesInitiauxSousFamille(&s.B()).CreerArticlesInitiaux(false);
    EXPECT_EQ(s.SousFamilles->Appels.size(), 5);
    EXPECT_EQ(s.B().XiSousFamille()->IdentsParFamille(s.Famille).size(), 5u);  // "Un" and four of the five
    TGestionnaireArticlesInitiauxFamille(&s.B()).CreerArticlesInitiaux(false);
    EXPECT_EQ(s.Familles->Appels, QStringList{QStringLiteral("AjouterGenre GF_Matieres")});
  }
}

TEST(NetTableKS_Famille, SiteEtTrajetsParDefaut) {
  TStandFamilles s({12, 0, 1, 0});
  // A new base: one site "Principal", the default, button-face coloured; no journey.
  TGestionnaireArticlesInitiauxSite(&s.B()).CreerArticlesInitiaux(true);
  EXPECT_TRUE(s.Sites().isEmpty());
  TGestionnaireArticlesInitiauxSite(&s.B()).CreerArticlesInitiaux(false);
  TGestionnaireArticlesInitiauxTrajetSite(&s.B()).CreerArticlesInitiaux(false);
  EXPECT_EQ(s.Sites(), QStringList{QStringLiteral("Principal 1")});
  EXPECT_EQ(s.B().XiSite()->Lire(essai::PremierNumeroEssai(s.B().XiSite())).Couleur, TColor(-16777201));
  EXPECT_TRUE(s.Trajets().isEmpty());
  // A second and a third site: the journeys to and from the default site, time 0, never to itself.
  AjouterBrutEssai(s.B().XiSite(), 20, [](TypeSite& r) { r.Nom = QStringLiteral("Annexe"); });
  AjouterBrutEssai(s.B().XiSite(), 21, [](TypeSite& r) { r.Nom = QStringLiteral("Gymnase"); });
  TGestionnaireArticlesInitiauxTrajetSite(&s.B()).CreerArticlesInitiaux(true);
  EXPECT_TRUE(s.Trajets().isEmpty());
  TGestionnaireArticlesInitiauxSite(&s.B()).CreerArticlesInitiaux(false);
  TGestionnaireArticlesInitiauxTrajetSite(&s.B()).CreerArticlesInitiaux(false);
  EXPECT_EQ(s.Sites().size(), 3);
  EXPECT_EQ(s.Trajets(), (QStringList{"Principal>Annexe 0", "Annexe>Principal 0", "Principal>Gymnase 0",
                                      "Gymnase>Principal 0"}));
  TGestionnaireArticlesInitiauxTrajetSite(&s.B()).CreerArticlesInitiaux(false);
  EXPECT_EQ(s.Trajets().size(), 4);
}

// --- SQL ------------------------------------------------------------------------------------

TEST(NetTableKS_Famille, DeclarationsSQL) {
  TStandFamilles s({12, 0, 1, 0});
  const std::initializer_list<const char*> classes{"TXiCopieUtilisateur", "TXiFamille", "TXiSousFamille",
                                                   "TXiRessource",        "TXiSite",    "TXiPays"};
  const std::pair<const char*, const char*> cas[] = {
      {"FAMILLE",
       "TABLE KAL_FAMILLE\nIDENT INTEGER NOT NULL\nGENRES VARCHAR (255)\nNOM VARCHAR (30) NOT NULL\n"
       "ESTPUBLIE VARCHAR (3)\nIDENTPROPRIO INTEGER\nPK PK_KAL_FAMILLE (IDENT)\nINDEX IX_KAL_FAMILLE UNIQUE (NOM)\n"
       "FK FK_FAMILLECOPIEUTILISATEUR (IDENTPROPRIO) T_CopieUtilisateur"},
      {"SOUSFAMILLE",
       "TABLE KAL_SOUSFAMILLE\nIDENT INTEGER NOT NULL\nNOM VARCHAR (30) NOT NULL\nIDENTFAMILLE INTEGER NOT NULL\n"
       "PK PK_KAL_SOUSFAMILLE (IDENT)\nINDEX IX_KAL_SOUSFAMILLE UNIQUE (NOM, IDENTFAMILLE)\n"
       "FK FK_SOUSFAMILLEFAMILLE (IDENTFAMILLE) T_Famille"},
      {"RELATIONFAMILLE",
       "TABLE KAL_REL_FAMILLE\nIDENT INTEGER NOT NULL\nIDENTELEMENT INTEGER NOT NULL\nGENREFAMILLE VARCHAR (50)\n"
       "IDENTFAMILLE INTEGER NOT NULL\nIDENTSOUSFAMILLE INTEGER NOT NULL\nPK PK_KAL_REL_FAMILLE (IDENT)\n"
       "INDEX IX_KAL_REL_FAMILLE UNIQUE (IDENTELEMENT, IDENTFAMILLE, GENREFAMILLE, IDENTSOUSFAMILLE)\n"
       "FK FK_REL_FAMILLEFAMILLE (IDENTFAMILLE) T_Famille\n"
       "FK FK_REL_FAMILLESOUSFAMILLE (IDENTSOUSFAMILLE) T_SousFamille"},
      {"RELATIONRESSOURCES",
       "TABLE KAL_REL_RESSOURCES\nIDENT INTEGER NOT NULL\nIDENTRESSOURCE1 INTEGER NOT NULL\n"
       "IDENTRESSOURCE2 INTEGER NOT NULL\nPK PK_KAL_REL_RESSOURCES (IDENT)\n"
       "INDEX IX_KAL_REL_RESSOURCES UNIQUE (IDENTRESSOURCE1, IDENTRESSOURCE2)\n"
       "FK FK_REL_RESSOURCESRESS1 (IDENTRESSOURCE1) T_Ressource\nFK FK_REL_RESSOURCESRESS2 (IDENTRESSOURCE2) T_Ressource"},
      {"SITE",
       "TABLE KAL_SITE\nIDENT INTEGER NOT NULL\nNOM VARCHAR (30) NOT NULL\nCOULEUR INTEGER\nPARDEFAUT VARCHAR (3)\n"
       "PK PK_KAL_SITE (IDENT)\nINDEX IX_KAL_SITE UNIQUE (NOM)"},
      {"TRAJETSITE",
       "TABLE KAL_TRAJETSITE\nIDENT INTEGER NOT NULL\nIDENTSITEA INTEGER NOT NULL\nIDENTSITEB INTEGER NOT NULL\n"
       "DUREETRAJET INTEGER\nPK PK_KAL_TRAJETSITE (IDENT)\nINDEX IX_KAL_TRAJETSITE UNIQUE (IDENTSITEA, IDENTSITEB)\n"
       "FK FK_TRAJETSITESITEA (IDENTSITEA) T_Site\nFK FK_TRAJETSITESITEB (IDENTSITEB) T_Site"},
      {"LIEU",
       "TABLE KAL_LIEU\nIDENT INTEGER NOT NULL\nLIBELLE VARCHAR (30) NOT NULL\nIDENTPAYS INTEGER\n"
       "PK PK_KAL_LIEU (IDENT)\nINDEX IX_KAL_LIEU UNIQUE (LIBELLE)\nFK FK_LIEUPAYS (IDENTPAYS) T_Pays"},
      {"PANNEAULUMINEUX", "non exportée"},
      {"INFOAFFICHEEPANNEAULUMINEUX", "non exportée"},
      {"PANNEAULUMINEUXRESSOURCE", "non exportée"},
  };
  for (const auto& [table, attendu] : cas)
    EXPECT_EQ(essai::DeclarationSQLEssai(s.Descripteur(table), classes), QString::fromUtf8(attendu)) << table;
}

// The genres of a family as the names of its members; a link's genre by name.
TEST(NetTableKS_Famille, ValeursSQL) {
  TStandFamilles s({12, 0, 1, 0});
  EXPECT_EQ(GenresFamillesEnChaineSQL(TypeGenresFamilles{TypeGenreFamilles::GF_Matieres, TypeGenreFamilles::GF_Cours}),
            "GF_Matieres, GF_Cours");
  EXPECT_EQ(GenresFamillesEnChaineSQL({}), "");
  EXPECT_EQ(essai::LignesSQL(s.Descripteur("FAMILLE")),
            QStringList{QStringLiteral("8, 'GF_Matieres', 'Niveaux', 'oui', NULL")});
  ASSERT_EQ(LireBlocEssai(s, "RELATIONFAMILLE", "07000000 01000000 41725469 07000000 15000000 04 08000000 09000000"), "");
  EXPECT_EQ(essai::LignesSQL(s.Descripteur("RELATIONFAMILLE")), QStringList{QStringLiteral("7, 21, 'GF_Salles', 8, 9")});
}

}  // namespace famille_stockee_test
}  // namespace ks
