// The stored teacher statuses, quotas, authorisation profiles, hourly costs
// and the links of teachers and rooms: the bytes of each layout (written by
// hand from the field tables) read through the descriptors and written back,
// the older layouts (hundredths of an hour, short names, rights before
// 12.0.1), the references, the built-in statuses and the predefined profile,
// the SQL declarations and values.
#include "model/stockage/NetTableKS_StatutProfesseur.h"

#include <gtest/gtest.h>

#include "model/base/BaseXiKS.h"
#include "model/interfaces/ServiceKS_AutorisationProfesseur.h"
#include "model/tables/TableKS_Personnel.h"
#include "model/tables/TableKS_Ressource.h"
#include "model/testing/StockageEssai.h"

namespace ks {
namespace statut_stocke_test {

using essai::AjouterBrutEssai;
using essai::EcrireBlocEssai;
using essai::HexaEssai;
using essai::LireBlocEssai;

// A base at a data version, the tables of this unit empty, and the rows they
// refer to: teacher 20, room 21, resource 22 (a diploma), hourly cost 8,
// staff member 15. The services are installed by the tests that call them.
struct TStandStatuts : essai::TStandStockage {
  Ptr<essai::TServiceStatutProfesseurEssai> Statuts;
  Ptr<essai::TServiceAutorisationProfesseurEssai> Profils;
  uint32_t Professeur = 0, Salle = 0, Diplome = 0, Cout = 0, Personnel = 0;

  explicit TStandStatuts(const TypeVersion& AVersion) : TStandStockage(AVersion) {
    TBaseXiKS& b = *Base.Base;
    for (TXiClientServeur_* t : std::initializer_list<TXiClientServeur_*>{
             b.XiStatutProfesseur(), b.XiQuotitesProfesseur(), b.XiAutorisationProfesseur(), b.XiCoutHoraire(),
             b.XiRelationCoutProfesseur(), b.XiRelationProfesseurDiplome(), b.XiRelationLogisticienSalle()})
      t->Vider();
    Statuts = Nouveau<essai::TServiceStatutProfesseurEssai>(b.XiStatutProfesseur());
    Profils = Nouveau<essai::TServiceAutorisationProfesseurEssai>(b.XiAutorisationProfesseur());
    Professeur = AjouterBrutEssai(b.XiRessource(), 20, [](TypeRessource& r) { r.Genre = TypeGenreRessource::Professeur; });
    Salle = AjouterBrutEssai(b.XiRessource(), 21, [](TypeRessource& r) { r.Genre = TypeGenreRessource::Salle; });
    Diplome = AjouterBrutEssai(b.XiRessource(), 22, [](TypeRessource& r) { r.Genre = TypeGenreRessource::Classe; });
    Cout = AjouterBrutEssai(b.XiCoutHoraire(), 8, [](TypeCoutHoraire& r) { r.Valeur = 30; });
    Personnel = AjouterBrutEssai(b.XiPersonnel(), 15, [](auto&) {});
  }
  void InstallerServices() {
    essai::InstallerServiceEssai<IServiceStatutProfesseur>(Proxies, Statuts.get());
    essai::InstallerServiceEssai<IServiceAutorisationProfesseur>(Proxies, Profils.get());
  }
  TBaseXiKS& B() const { return *Base.Base; }
  // The statuses as "name default system", in number order.
  QStringList StatutsLus() const {
    QStringList lignes;
    TXiStatutProfesseur* t = B().XiStatutProfesseur();
    for (uint32_t n : t->Numeros())
      lignes << QStringLiteral("%1 %2 %3").arg(t->Nom(n)).arg(bool(t->Lire(n).Defaut)).arg(t->EstStatutSysteme(n));
    return lignes;
  }
};

// N zero bytes in hexadecimal.
QString ZNTST(int N) { return QString(2 * N, u'0'); }

// The rights of the client program: creation of courses (first byte) and a
// limit of 3 previous days (the Cardinal at offset 40); of the web space:
// the right over the office's absences (offset 45). Each rubric 57 bytes;
// below 12.0.1, 56 (no byte at offset 45).
QString DroitsNTST(bool AAvant12_0_1) {
  const QString ks = QStringLiteral("01") + ZNTST(39) + QStringLiteral("03000000") + ZNTST(AAvant12_0_1 ? 1 : 2) + ZNTST(11);
  const QString web = AAvant12_0_1 ? ZNTST(56) : ZNTST(45) + QStringLiteral("01") + ZNTST(11);
  return ks + web;
}

// --- current layouts: the bytes, read and written back -------------------------------------

TEST(NetTableKS_StatutProfesseur, OctetsLusEtRecrits) {
  const QString tete = QStringLiteral("07000000 01000000 41725469 07000000");
  QString quotites = QStringLiteral("3C000000") + ZNTST(50 * 4) + QStringLiteral("78000000");
  const std::pair<const char*, QString> cas[] = {
      // Nom "S", Quotite 450, T1 60, T2Forfait 0, T3 30, Defaut, weekly 2100, no limits, weeks 1 to 41
      {"STATUTPROFESSEUR", tete + "01000000 53 C2010000 3C000000 00000000 1E000000 01 34080000 00000000 00000000"
                                  "FEFFFFFFFF030000"},
      // Teacher 20, week 1: 60 minutes, week 52: 120, no count
      {"QUOTITEPROF", tete + "14000000" + quotites},
      // A user's profile "A", the rights above
      {"AUTORISATIONPROFESSEUR", tete + "00 01000000 41" + DroitsNTST(false)},
      // Valeur 12.5
      {"COUTHORAIRE", tete + "0000000000002940"},
      // Teacher 20, no promotion, cost 8
      {"RELATIONCOUTPROFESSEUR", tete + "14000000 00000000 08000000"},
      // Teacher 20, diploma 22
      {"RELPROFDIPLOME", tete + "14000000 16000000"},
      // Staff member 15, room 21
      {"RELATIONLOGISTICIENSALLE", tete + "0F000000 15000000"},
  };
  for (const auto& [table, octets] : cas) {
    TStandStatuts s({12, 0, 1, 0});
    if (QByteArray(table) == "COUTHORAIRE") s.B().XiCoutHoraire()->Vider();
    EXPECT_EQ(LireBlocEssai(s, table, octets), "") << table;
    EXPECT_EQ(EcrireBlocEssai(s, table), HexaEssai(octets)) << table;
  }
}

// What the rows read hold; an empty application week set reads as weeks 1 to 41.
TEST(NetTableKS_StatutProfesseur, LignesLues) {
  TStandStatuts s({12, 0, 1, 0});
  ASSERT_EQ(LireBlocEssai(s, "STATUTPROFESSEUR",
                          "07000000 01000000 41725469 07000000 01000000 53 C2010000 3C000000 00000000 1E000000 00 "
                          "34080000 00000000 00000000 0000000000000000"),
            "");
  const TypeStatutProfesseur st = s.B().XiStatutProfesseur()->Lire(essai::PremierNumeroEssai(s.B().XiStatutProfesseur()));
  EXPECT_EQ(st.DomaineApplication.NombreSemaines(), 41);
  EXPECT_TRUE(st.DomaineApplication.Contient(1) && st.DomaineApplication.Contient(41) && !st.DomaineApplication.Contient(42));
  EXPECT_EQ(EcrireBlocEssai(s, "STATUTPROFESSEUR"),
            HexaEssai("07000000 01000000 41725469 07000000 01000000 53 C2010000 3C000000 00000000 1E000000 00 "
                      "34080000 00000000 00000000 FEFFFFFFFF030000"));
  const QString quotites = QStringLiteral("07000000 01000000 41725469 07000000 14000000 3C000000") + ZNTST(50 * 4) + "78000000";
  ASSERT_EQ(LireBlocEssai(s, "QUOTITEPROF", quotites), "");
  const TypeQuotitesProfesseur q = s.B().XiQuotitesProfesseur()->Lire(essai::PremierNumeroEssai(s.B().XiQuotitesProfesseur()));
  EXPECT_EQ(q.NumeroProfesseur, s.Professeur);
  EXPECT_EQ(q.Quotites.GetValeur(1), 60);
  EXPECT_EQ(q.Quotites.GetValeur(2), 0);
  EXPECT_EQ(q.Quotites.GetValeur(52), 120);
  ASSERT_EQ(LireBlocEssai(s, "RELATIONLOGISTICIENSALLE", "07000000 01000000 41725469 07000000 0F000000 15000000"), "");
  const TypeRelationLogisticienSalle l =
      s.B().XiRelationLogisticienSalle()->Lire(essai::PremierNumeroEssai(s.B().XiRelationLogisticienSalle()));
  EXPECT_EQ(l.NumeroLogisticien, s.Personnel);
  EXPECT_EQ(l.NumeroSalle, s.Salle);
  // The costs of a teacher: every reference optional (an unknown one: 0 and an error, the row kept).
  const QString erreurs = LireBlocEssai(s, "RELATIONCOUTPROFESSEUR",
                                        "07000000 01000000 41725469 07000000 14000000 63000000 08000000");
  EXPECT_TRUE(erreurs.contains("Article inexistant TXiRessource - IDENT = 99")) << erreurs.toStdString();
  const TypeRelationCoutProfesseur c =
      s.B().XiRelationCoutProfesseur()->Lire(essai::PremierNumeroEssai(s.B().XiRelationCoutProfesseur()));
  EXPECT_EQ(c.NumeroProfesseur, s.Professeur);
  EXPECT_EQ(c.NumeroPromotion, 0u);
  EXPECT_EQ(c.NumeroCout, s.Cout);
  // A diploma is required: 0 gives an error.
  const QString diplome = LireBlocEssai(s, "RELPROFDIPLOME", "07000000 01000000 41725469 07000000 14000000 00000000");
  EXPECT_TRUE(diplome.contains("Article inexistant TXiRessource - IDENT = 0")) << diplome.toStdString();
}

// --- older layouts -----------------------------------------------------------------------------

TEST(NetTableKS_StatutProfesseur, DispositionsAnciennes) {
  {
    // A status below 11.0.0: a short name, hundredths of an hour (7.5 hours stored as 750: 450 minutes).
    TStandStatuts s({10, 5, 0});
    const QString nom = QStringLiteral("0100 5300") + ZNTST(58);
    ASSERT_EQ(LireBlocEssai(s, "STATUTPROFESSEUR",
                            QStringLiteral("07000000 01000000 41725469 07000000 ") + nom +
                                "EE020000 64000000 21000000 32000000 01 AC0D0000 00000000 00000000 0000000000000000"),
              "");
    const TypeStatutProfesseur st = s.B().XiStatutProfesseur()->Lire(essai::PremierNumeroEssai(s.B().XiStatutProfesseur()));
    EXPECT_EQ(st.Nom, QStringLiteral("S"));
    EXPECT_EQ(st.Quotite, 450);
    EXPECT_EQ(st.T1, 60);
    EXPECT_EQ(st.T2Forfait, 20);  // 33 hundredths: 19.8 minutes, rounded
    EXPECT_EQ(st.T3, 30);
    EXPECT_TRUE(st.Defaut);
    EXPECT_EQ(st.QuotiteHebdomadaire, 2100);
    EXPECT_EQ(st.DomaineApplication.NombreSemaines(), 41);
    // A name longer than its capacity: the row's error, the row kept.
    TStandStatuts long_({10, 5, 0});
    EXPECT_NE(LireBlocEssai(long_, "STATUTPROFESSEUR",
                            QStringLiteral("07000000 01000000 41725469 07000000 1F00 5300") + ZNTST(58) +
                                "EE020000 64000000 21000000 32000000 01 AC0D0000 00000000 00000000 0000000000000000"),
              "");
    EXPECT_EQ(long_.B().XiStatutProfesseur()->NombreArticles(), 1);
  }
  {
    // Quotas below 11.0.0: hundredths of an hour.
    TStandStatuts s({10, 5, 0});
    ASSERT_EQ(LireBlocEssai(s, "QUOTITEPROF", QStringLiteral("07000000 01000000 41725469 07000000 14000000 64000000") +
                                                  ZNTST(50 * 4) + "C8000000"),
              "");
    const TypeQuotitesProfesseur q = s.B().XiQuotitesProfesseur()->Lire(essai::PremierNumeroEssai(s.B().XiQuotitesProfesseur()));
    EXPECT_EQ(q.Quotites.GetValeur(1), 60);
    EXPECT_EQ(q.Quotites.GetValeur(52), 120);
  }
  {
    // A profile of a 12.0.0 base: the right over the office's absences granted for both ways of connecting.
    TStandStatuts s({12, 0, 0, 0});
    ASSERT_EQ(LireBlocEssai(s, "AUTORISATIONPROFESSEUR",
                            QStringLiteral("07000000 01000000 41725469 07000000 00 01000000 41") + DroitsNTST(true)),
              "");
    const TypeAutorisationProfesseur p =
        s.B().XiAutorisationProfesseur()->Lire(essai::PremierNumeroEssai(s.B().XiAutorisationProfesseur()));
    for (const TypeRubriqueAutorisationProfesseur& r : p.Autorisations.Elements)
      EXPECT_TRUE(r.Absence.AutoriserSaisieSurAbsenceSecretaire);
    EXPECT_TRUE(p.Autorisations.Elements[0].Cours.AutoriserCreationCours);
    EXPECT_EQ(p.Autorisations.Elements[0].Absence.NombreLimiteJoursPrecedents, 3u);
    // From 12.0.1 on, the stored value is kept.
    TStandStatuts courant({12, 0, 1, 0});
    ASSERT_EQ(LireBlocEssai(courant, "AUTORISATIONPROFESSEUR",
                            QStringLiteral("07000000 01000000 41725469 07000000 00 01000000 41") + DroitsNTST(false)),
              "");
    const TypeAutorisationProfesseur c =
        courant.B().XiAutorisationProfesseur()->Lire(essai::PremierNumeroEssai(courant.B().XiAutorisationProfesseur()));
    EXPECT_FALSE(c.Autorisations.Elements[0].Absence.AutoriserSaisieSurAbsenceSecretaire);
    EXPECT_TRUE(c.Autorisations.Elements[1].Absence.AutoriserSaisieSurAbsenceSecretaire);
  }
}

// --- initial rows -------------------------------------------------------------------------------

TEST(NetTableKS_StatutProfesseur, StatutsIntegres) {
  {
    // A new base: the six statuses, each a built-in one, "PEG" the default.
    TStandStatuts s({12, 0, 1, 0});
    s.InstallerServices();
    TGestionnaireArticlesInitiauxStatutProfesseur(&s.B()).CreerArticlesInitiaux(false);
    EXPECT_EQ(s.Statuts->Appels,
              (QStringList{"Creer PEG 86100 50400 11070", "Creer PETT 86100 50400 11070",
                           "Creer PEPTP électricité 86100 52920 11070", "Creer PEPTP autre 86100 55440 11070",
                           "Creer Formateur EPS 86100 55440 11070", "Creer Educateur sportif 86100 55440 11070",
                           "ModifierDefaut PEG 1"}));
    EXPECT_EQ(s.StatutsLus(), (QStringList{"PEG 1 1", "PETT 0 1", "PEPTP électricité 0 1", "PEPTP autre 0 1",
                                           "Formateur EPS 0 1", "Educateur sportif 0 1"}));
  }
  {
    // Statuses read, none the default, the flag set: nothing created, "PEG" marked.
    TStandStatuts s({12, 0, 1, 0});
    s.InstallerServices();
    AjouterBrutEssai(s.B().XiStatutProfesseur(), 30, [](TypeStatutProfesseur& r) { r.Nom = QStringLiteral("Autre"); });
    AjouterBrutEssai(s.B().XiStatutProfesseur(), 31, [](TypeStatutProfesseur& r) { r.Nom = QStringLiteral("PEG"); });
    TGestionnaireArticlesInitiauxStatutProfesseur(&s.B()).CreerArticlesInitiaux(true);
    EXPECT_EQ(s.Statuts->Appels, QStringList{QStringLiteral("ModifierDefaut PEG 1")});
    EXPECT_EQ(s.StatutsLus(), (QStringList{"Autre 0 0", "PEG 1 1"}));
  }
  {
    // No "PEG" and the flag set: the marking fails, nothing else happens; a default status is left as it is.
    TStandStatuts s({12, 0, 1, 0});
    s.InstallerServices();
    AjouterBrutEssai(s.B().XiStatutProfesseur(), 30, [](TypeStatutProfesseur& r) { r.Nom = QStringLiteral("Autre"); });
    TGestionnaireArticlesInitiauxStatutProfesseur(&s.B()).CreerArticlesInitiaux(true);
    EXPECT_EQ(s.StatutsLus(), QStringList{QStringLiteral("Autre 0 0")});
    EXPECT_EQ(s.Statuts->Appels, QStringList{QStringLiteral("ModifierDefaut  1")});
    s.Statuts->Appels.clear();
    s.Statuts->Refuses = QStringList{"PETT"};
    TypeStatutProfesseur autre = s.B().XiStatutProfesseur()->Lire(essai::PremierNumeroEssai(s.B().XiStatutProfesseur()));
    autre.Defaut = true;
    ASSERT_TRUE(s.B().XiStatutProfesseur()->ModifierArticle(essai::PremierNumeroEssai(s.B().XiStatutProfesseur()), autre));
    ASSERT_NE(s.B().XiStatutProfesseur()->NumeroStatutParDefaut(), 0u);
    TGestionnaireArticlesInitiauxStatutProfesseur(&s.B()).CreerArticlesInitiaux(false);
    EXPECT_EQ(s.StatutsLus().size(), 6);  // "Autre" and five of the six
    EXPECT_EQ(s.Statuts->Appels.filter(QStringLiteral("ModifierDefaut")).size(), 0) << s.Statuts->Appels.join('|').toStdString();
  }
}

TEST(NetTableKS_StatutProfesseur, ProfilPredefini) {
  auto profils = [](TStandStatuts& s) {
    QStringList lignes;
    TXiAutorisationProfesseur* t = s.B().XiAutorisationProfesseur();
    for (uint32_t n : t->Numeros())
      lignes << QStringLiteral("%1 %2").arg(t->Lire(n).Libelle, IdentifiantEnum(t->Lire(n).OrigineCreation));
    return lignes;
  };
  {
    // None: the model row is created, unless the flag is set.
    TStandStatuts s({12, 0, 1, 0});
    s.InstallerServices();
    TGestionnaireArticlesInitiauxAutorisationProfesseur(&s.B()).CreerArticlesInitiaux(true);
    EXPECT_TRUE(profils(s).isEmpty());
    TGestionnaireArticlesInitiauxAutorisationProfesseur(&s.B()).CreerArticlesInitiaux(false);
    EXPECT_EQ(profils(s), QStringList{QStringLiteral("Profil 1 OCAPr_Pre_Profil1")});
    TGestionnaireArticlesInitiauxAutorisationProfesseur(&s.B()).CreerArticlesInitiaux(false);
    EXPECT_EQ(s.Profils->Appels, QStringList{QStringLiteral("CreerSurModele Profil 1")});
  }
  {
    // A user's "Profil 1" becomes the predefined one rather than a second "Profil 1".
    TStandStatuts s({12, 0, 1, 0});
    s.InstallerServices();
    AjouterBrutEssai(s.B().XiAutorisationProfesseur(), 5,
                     [](TypeAutorisationProfesseur& r) { r.Libelle = QStringLiteral("Profil 1"); });
    TGestionnaireArticlesInitiauxAutorisationProfesseur(&s.B()).CreerArticlesInitiaux(false);
    EXPECT_EQ(s.Profils->Appels, QStringList{QStringLiteral("ModifierSurModele Profil 1")});
    EXPECT_EQ(profils(s), QStringList{QStringLiteral("Profil 1 OCAPr_Pre_Profil1")});
  }
  {
    // A refused creation is swallowed.
    TStandStatuts s({12, 0, 1, 0});
    s.InstallerServices();
    s.Profils->Refuser = true;
    TGestionnaireArticlesInitiauxAutorisationProfesseur(&s.B()).CreerArticlesInitiaux(false);
    EXPECT_TRUE(profils(s).isEmpty());
  }
}

// --- SQL ------------------------------------------------------------------------------------

TEST(NetTableKS_StatutProfesseur, DeclarationsSQL) {
  TStandStatuts s({12, 0, 1, 0});
  const std::initializer_list<const char*> classes{"TXiRessource", "TXiCoutHoraire", "TXiPersonnel"};
  QString quotites;
  for (int semaine = 1; semaine <= 52; ++semaine) quotites += QStringLiteral("QUOTITES%1 INTEGER\n").arg(semaine);
  const std::pair<const char*, QString> cas[] = {
      {"STATUTPROFESSEUR",
       "TABLE KAL_STATUTPROFESSEUR\nIDENT INTEGER NOT NULL\nNOM VARCHAR (30) NOT NULL\nQUOTITE INTEGER\nT1 INTEGER\n"
       "T2FORFAIT INTEGER\nT3 INTEGER\nDEFAUT VARCHAR (3)\nQUOTITEHEBDOMADAIRE INTEGER\nMAXT1PARSEMAINE INTEGER\n"
       "MAXT1PARCYCLE INTEGER\nDOMAINEAPPLICATION VARCHAR (160)\nPK PK_KAL_STATUTPROFESSEUR (IDENT)\n"
       "INDEX IX_KAL_STATUTPROFESSEUR UNIQUE (NOM)"},
      {"QUOTITEPROF", "TABLE KAL_QUOTITESPROFESSEUR\nIDENT INTEGER NOT NULL\nIDENTPROFESSEUR INTEGER NOT NULL\n" +
                          quotites +
                          "PK PK_KAL_QUOTITESPROFESSEUR (IDENT)\n"
                          "INDEX IX_KAL_QUOTITESPROFESSEUR UNIQUE (IDENTPROFESSEUR)\n"
                          "FK FK_QUOTITESPROFESSEURRESS (IDENTPROFESSEUR) T_Ressource"},
      {"AUTORISATIONPROFESSEUR",
       "TABLE KAL_AUTORISATIONPROFESSEUR\nIDENT INTEGER NOT NULL\nORIGINECREATION VARCHAR (255)\n"
       "LIBELLE VARCHAR (50) NOT NULL\nAUTORISATIONS VARCHAR (255)\nPK PK_KAL_AUTORISATIONPROFESSEUR (IDENT)"},
      {"COUTHORAIRE",
       "TABLE KAL_CoutHoraire\nIDENT INTEGER NOT NULL\nVALEUR DOUBLE PRECISION\nPK PK_KAL_COUTHORAIRE (IDENT)\n"
       "INDEX IX_KAL_COUTHORAIRE UNIQUE (VALEUR)"},
      {"RELATIONCOUTPROFESSEUR",
       "TABLE KAL_Rel_CoutProfesseur\nIDENT INTEGER NOT NULL\nIDENTPROFESSEUR INTEGER NOT NULL\n"
       "IDENTPROMOTION INTEGER\nIDENTCOUT INTEGER NOT NULL\nPK PK_KAL_REL_COUTPROFESSEUR (IDENT)\n"
       "FK FK_REL_CoutProfProfesseur (IDENTPROFESSEUR) T_Ressource\n"
       "FK FK_REL_COUTProfPromotion (IDENTPROMOTION) T_Ressource\n"
       "FK FK_REL_COUTProfCOUTHORAIRE (IDENTCOUT) T_CoutHoraire"},
      {"RELPROFDIPLOME",
       "TABLE KAL_REL_PROFESSEURDIPLOME\nIDENT INTEGER NOT NULL\nIDENTNUMEROPROFESSEUR INTEGER NOT NULL\n"
       "IDENTNUMERODIPLOME INTEGER NOT NULL\nPK PK_KAL_REL_PROFESSEURDIPL (IDENT)\n"
       "INDEX IX_KAL_REL_PROFESSEURDIPL UNIQUE (IDENTNUMEROPROFESSEUR, IDENTNUMERODIPLOME)\n"
       "FK FK_REL_PROFESSEURDIPLPROF (IDENTNUMEROPROFESSEUR) T_Ressource\n"
       "FK FK_REL_PROFESSEURDIPLEDIPL (IDENTNUMERODIPLOME) T_Ressource"},
      {"RELATIONLOGISTICIENSALLE",
       "TABLE KAL_REL_APPARITEURSALLE\nIDENT INTEGER NOT NULL\nIDENTAPPARITEUR INTEGER\nIDENTSALLE INTEGER\n"
       "PK PK_KAL_APPARITEURSALLE (IDENT)\nFK FK_REL_APPARITEURSALLEAPP (IDENTAPPARITEUR) T_Personnel\n"
       "FK FK_REL_APPARITEURSALLESALLE (IDENTSALLE) T_Ressource"},
  };
  for (const auto& [table, attendu] : cas)
    EXPECT_EQ(essai::DeclarationTableSQLEssai(s.Descripteur(table), classes), attendu) << table;
}

// A quota row exports 54 values; every profile's AUTORISATIONS is empty.
TEST(NetTableKS_StatutProfesseur, ValeursSQL) {
  TStandStatuts s({12, 0, 1, 0});
  ASSERT_EQ(LireBlocEssai(s, "QUOTITEPROF", QStringLiteral("07000000 01000000 41725469 07000000 14000000 3C000000") +
                                                ZNTST(50 * 4) + "78000000"),
            "");
  const QStringList quotas = essai::LignesSQL(s.Descripteur("QUOTITEPROF"));
  ASSERT_EQ(quotas.size(), 1);
  const QStringList valeurs = quotas.front().split(QStringLiteral(", "));
  EXPECT_EQ(valeurs.size(), 54);
  EXPECT_EQ(valeurs.mid(0, 3), (QStringList{"7", "20", "60"}));
  EXPECT_EQ(valeurs.last(), "120");
  ASSERT_EQ(LireBlocEssai(s, "AUTORISATIONPROFESSEUR", QStringLiteral("07000000 02000000"
                                                                      "41725469 07000000 00 01000000 41") +
                                                           DroitsNTST(false) + "41725469 08000000 01 01000000 42" +
                                                           DroitsNTST(false)),
            "");
  EXPECT_EQ(essai::LignesSQL(s.Descripteur("AUTORISATIONPROFESSEUR")),
            (QStringList{"7, 'Utilisateur', 'A', ''", "8, 'Prédéfini', 'B', ''"}));
}

}  // namespace statut_stocke_test
}  // namespace ks
