// The stored calendars, periods, holidays, availabilities and protections:
// the bytes of each layout (written by hand from the field tables) read
// through the descriptors and written back, the references and their rules,
// the periods an older calendar creates (and the end of its retries), the
// default calendar, the availabilities a new grid drops, the protections'
// holders, the SQL declarations and values.
#include "model/stockage/NetTableKS_Calendrier.h"

#include <gtest/gtest.h>

#include "model/base/BaseXiKS.h"
#include "model/stockage/ConversionGrilleHoraire.h"
#include "model/tables/TableKS_CopieGroupeUtilisateur.h"
#include "model/tables/TableKS_CopieUtilisateur.h"
#include "model/tables/TableKS_Ressource.h"
#include "model/testing/StockageEssai.h"

namespace ks {
namespace calendrier_stocke_test {

using essai::AjouterBrutEssai;
using essai::EcrireBlocEssai;
using essai::HexaEssai;
using essai::LireBlocEssai;

// A base at a data version, its calendars, periods, holidays, availabilities
// and protections empty, with the services of calendars and periods, and the
// rows these tables refer to: user copy 12, user-group copy 13, room 21.
struct TStandCalendriers : essai::TStandStockage {
  Ptr<essai::TServiceCalendrierEssai> Calendriers;
  Ptr<essai::TServicePeriodeEssai> Periodes;
  uint32_t Copie = 0, Groupe = 0, Salle = 0;

  explicit TStandCalendriers(const TypeVersion& AVersion) : TStandStockage(AVersion) {
    TBaseXiKS& b = *Base.Base;
    for (TXiClientServeur_* t : std::initializer_list<TXiClientServeur_*>{
             b.XiCalendrier(), b.XiPeriode(), b.XiJourFerie(), b.XiDisponibiliteRessource(), b.XiProtectionRessource()})
      t->Vider();
    Calendriers = Nouveau<essai::TServiceCalendrierEssai>(b.XiCalendrier());
    Periodes = Nouveau<essai::TServicePeriodeEssai>(b.XiPeriode());
    essai::InstallerServiceEssai<IServiceCalendrier>(Proxies, Calendriers.get());
    essai::InstallerServiceEssai<IServicePeriode>(Proxies, Periodes.get());
    Copie = AjouterBrutEssai(b.XiCopieUtilisateur(), 12, [](auto&) {});
    Groupe = AjouterBrutEssai(b.XiCopieGroupeUtilisateur(), 13, [](auto&) {});
    Salle = AjouterBrutEssai(b.XiRessource(), 21, [](TypeRessource& r) { r.Genre = TypeGenreRessource::Salle; });
  }
  TBaseXiKS& B() const { return *Base.Base; }
  // The periods as "label order colour", in number order.
  QStringList PeriodesLues() const {
    QStringList lignes;
    for (uint32_t n : B().XiPeriode()->Numeros()) {
      const TypePeriode p = B().XiPeriode()->Lire(n);
      lignes << QStringLiteral("%1 %2 %3").arg(p.Libelle).arg(p.Ordre).arg(p.Couleur);
    }
    return lignes;
  }
};

// --- current layouts: the bytes, read and written back -------------------------------------

struct CasOctetsNTCT {
  const char* Table;
  const char* Octets;  // a block of one row of ident 7
};

// Each block, written by hand from the field tables, reads without error
// and writes back to the same bytes.
TEST(NetTableKS_Calendrier, OctetsLusEtRecrits) {
  const CasOctetsNTCT cas[] = {
      // Ident, Libelle "K1", EstParDefaut, IdentProprio 12
      {"CALENDRIER", "07000000 01000000 41725469  07000000 02000000 4B31 01 0C000000"},
      // Ident, Libelle "P1", IdentCalendrier 7, Domaine weeks 1 and 52, Ordre 1, Couleur (181, 243, 181)
      {"PERIODE", "07000000 01000000 41725469  07000000 02000000 5031 07000000 0200000000001000 01000000 B5F3B500"},
      // Ident, DateDebut 45000.0, DateFin 45002.0, no padding after Ident
      {"JOURFERIE", "07000000 01000000 41725469  07000000 0000000000F9E540 0000000040F9E540"},
      // Ident, IdentArticle 21, Genre GRDisponibilite, PlaceDebut 3, PlaceFin 5, weeks 1 and 2
      {"DISPONIBILITERESSOURCE",
       "07000000 01000000 41725469  07000000 15000000 01 03000000 05000000 0600000000000000"},
      // Ident, GenreRessource Salle, IdentRessource 21, holder User 12 (5 bytes)
      {"PROTECTIONRESSOURCE", "07000000 01000000 41725469  07000000 05 15000000 01 0C000000"},
  };
  for (const CasOctetsNTCT& c : cas) {
    TStandCalendriers s({12, 0, 1, 0});
    // The period's calendar.
    AjouterBrutEssai(s.B().XiCalendrier(), 7, [](TypeCalendrier& r) {
      r.Libelle = QStringLiteral("K1");
      r.EstParDefaut = true;
    });
    if (QByteArray(c.Table) == "CALENDRIER") s.B().XiCalendrier()->Vider();
    EXPECT_EQ(LireBlocEssai(s, c.Table, QString::fromLatin1(c.Octets)), "") << c.Table;
    EXPECT_EQ(EcrireBlocEssai(s, c.Table), HexaEssai(QString::fromLatin1(c.Octets))) << c.Table;
  }
}

// What the rows read hold: the references converted to article numbers.
TEST(NetTableKS_Calendrier, LignesLues) {
  TStandCalendriers s({12, 0, 1, 0});
  ASSERT_EQ(LireBlocEssai(s, "CALENDRIER", "07000000 01000000 41725469 07000000 02000000 4B31 01 0C000000"), "");
  const uint32_t calendrier = s.B().XiCalendrier()->NumeroParLibelle(QStringLiteral("K1"));
  ASSERT_NE(calendrier, 0u);
  EXPECT_TRUE(s.B().XiCalendrier()->Lire(calendrier).EstParDefaut);
  EXPECT_EQ(s.B().XiCalendrier()->Lire(calendrier).Proprietaire, s.Copie);
  ASSERT_EQ(LireBlocEssai(s, "PERIODE",
                          "07000000 01000000 41725469 07000000 02000000 5031 07000000 0200000000001000 01000000 B5F3B500"),
            "");
  const TypePeriode p = s.B().XiPeriode()->Lire(essai::PremierNumeroEssai(s.B().XiPeriode()));
  EXPECT_EQ(p.NumeroCalendrier, calendrier);
  EXPECT_TRUE(p.Domaine.Contient(1) && p.Domaine.Contient(52) && p.Domaine.NombreSemaines() == 2);
  EXPECT_EQ(p.Couleur, TColor(11924405));
  ASSERT_EQ(LireBlocEssai(s, "DISPONIBILITERESSOURCE",
                          "07000000 01000000 41725469 07000000 15000000 01 03000000 05000000 0600000000000000"),
            "");
  const TypeDisponibiliteRessource d =
      s.B().XiDisponibiliteRessource()->Lire(essai::PremierNumeroEssai(s.B().XiDisponibiliteRessource()));
  EXPECT_EQ(d.NumeroRessource, s.Salle);
  EXPECT_EQ(d.Genre, TypeGenreDisponibilite::GRDisponibilite);
  EXPECT_EQ(d.PlaceDebut, 3);
  EXPECT_EQ(d.PlaceFin, 5);
  ASSERT_EQ(LireBlocEssai(s, "PROTECTIONRESSOURCE", "07000000 02000000"
                                                    "41725469 07000000 05 15000000 01 0C000000"
                                                    "41725469 08000000 05 15000000 00 0D000000"),
            "");
  QStringList protections;
  for (uint32_t n : s.B().XiProtectionRessource()->Numeros()) {
    const TypeProtectionRessource r = s.B().XiProtectionRessource()->Lire(n);
    protections << QStringLiteral("%1 %2 %3").arg(IdentifiantEnum(r.Administre.Genre))
                       .arg(r.Administre.NumeroAdministre == (r.Administre.Genre == TypeGenreAdministre::User ? s.Copie : s.Groupe))
                       .arg(r.NumeroRessource == s.Salle);
  }
  EXPECT_EQ(protections, (QStringList{"User 1 1", "Grp 1 1"}));
}

// The rules: an owner or a calendar unknown is 0 and an error (optional),
// a resource 0 or unknown is 0 and an error (required), a holder unknown is
// 0 without error; writing a holder without Ident is refused.
TEST(NetTableKS_Calendrier, ReglesDesReferences) {
  TStandCalendriers s({12, 0, 1, 0});
  s.Calendriers->Refuser = true;  // no default calendar made after each block
  const QString proprietaire =
      LireBlocEssai(s, "CALENDRIER", "07000000 01000000 41725469 07000000 02000000 4B31 00 63000000");
  EXPECT_TRUE(proprietaire.contains("Erreur conversion déserialisation TXiCalendrier\n"
                                    "Article inexistant TXiCopieUtilisateur - IDENT = 99"))
      << proprietaire.toStdString();
  EXPECT_EQ(s.B().XiCalendrier()->NombreArticles(), 1);
  EXPECT_EQ(LireBlocEssai(s, "CALENDRIER", "08000000 01000000 41725469 08000000 02000000 4B32 00 00000000"), "");
  const QString ressource = LireBlocEssai(
      s, "DISPONIBILITERESSOURCE", "07000000 01000000 41725469 07000000 00000000 00 00000000 00000000 0000000000000000");
  EXPECT_TRUE(ressource.contains("Erreur conversion déserialisation TXiDisponibiliteRessource\n"
                                 "Article inexistant TXiRessource - IDENT = 0"))
      << ressource.toStdString();
  EXPECT_EQ(s.B().XiDisponibiliteRessource()->NombreArticles(), 1);  // the row remains
  EXPECT_EQ(LireBlocEssai(s, "PROTECTIONRESSOURCE", "07000000 01000000 41725469 07000000 05 15000000 01 63000000"), "");
  const uint32_t protection = essai::PremierNumeroEssai(s.B().XiProtectionRessource());
  EXPECT_EQ(s.B().XiProtectionRessource()->Lire(protection).Administre.NumeroAdministre, 0u);
  Ptr<IResultat> erreur;
  s.Descripteur("PROTECTIONRESSOURCE")->ConvertirNumeroEnIdent(protection, erreur);
  QStringList messages;
  essai::MessagesEssai(erreur.get(), messages);
  EXPECT_TRUE(messages.contains(QStringLiteral("Numero d'administré invalide !"))) << messages.join('|').toStdString();
}

// --- older calendars: their periods -----------------------------------------------------------

// An older calendar record: Ident 7, Libelle "K", the five week sets and
// labels given, EstParDefaut, no owner.
QString CalendrierAvant11NTCT(const char* ASemaines[5], const char* ALibelles[5]) {
  QString hexa = QStringLiteral("07000000 01000000 41725469 07000000 01000000 4B");
  for (int i = 0; i < 5; ++i) hexa += QString::fromLatin1(ASemaines[i]);
  for (int i = 0; i < 5; ++i) hexa += QString::fromLatin1(ALibelles[i]);
  return hexa + QStringLiteral("01 00000000");
}

constexpr const char* cVideNTCT = "0000000000000000";
constexpr const char* cSansLibelleNTCT = "00000000";

TEST(NetTableKS_Calendrier, PeriodesDesCalendriersAvant11_0_0) {
  {
    // No week in any period: no period.
    TStandCalendriers s({10, 5, 0});
    const char* semaines[5] = {cVideNTCT, cVideNTCT, cVideNTCT, cVideNTCT, cVideNTCT};
    const char* libelles[5] = {cSansLibelleNTCT, cSansLibelleNTCT, cSansLibelleNTCT, cSansLibelleNTCT, cSansLibelleNTCT};
    EXPECT_EQ(LireBlocEssai(s, "CALENDRIER", CalendrierAvant11NTCT(semaines, libelles)), "");
    EXPECT_EQ(s.B().XiCalendrier()->NombreArticles(), 1);
    EXPECT_EQ(s.B().XiPeriode()->NombreArticles(), 0);
    EXPECT_TRUE(s.Periodes->Appels.isEmpty());
  }
  {
    // The third week set alone, its label empty: "Période 3", order 1, (153, 255, 255).
    TStandCalendriers s({10, 5, 0});
    const char* semaines[5] = {cVideNTCT, cVideNTCT, "0600000000000000", cVideNTCT, cVideNTCT};
    const char* libelles[5] = {cSansLibelleNTCT, cSansLibelleNTCT, cSansLibelleNTCT, cSansLibelleNTCT, cSansLibelleNTCT};
    EXPECT_EQ(LireBlocEssai(s, "CALENDRIER", CalendrierAvant11NTCT(semaines, libelles)), "");
    EXPECT_EQ(s.PeriodesLues(), QStringList{QStringLiteral("Période 3 1 16777113")});
    const TypePeriode p = s.B().XiPeriode()->Lire(essai::PremierNumeroEssai(s.B().XiPeriode()));
    EXPECT_EQ(p.NumeroCalendrier, essai::PremierNumeroEssai(s.B().XiCalendrier()));
    EXPECT_EQ(p.Domaine.NombreSemaines(), 2);
  }
  {
    // Every period: the stored labels, else "Période n"; orders 1 to 5; the five colours.
    TStandCalendriers s({9, 0, 0});
    const char* semaines[5] = {"0200000000000000", "0400000000000000", "0800000000000000", "1000000000000000",
                               "2000000000000000"};
    const char* libelles[5] = {"02000000 5331", cSansLibelleNTCT, "02000000 5333", cSansLibelleNTCT, "02000000 5335"};
    EXPECT_EQ(LireBlocEssai(s, "CALENDRIER", CalendrierAvant11NTCT(semaines, libelles)), "");
    EXPECT_EQ(s.PeriodesLues(), (QStringList{"S1 1 11924405", "Période 2 2 16764057", "S3 3 16777113",
                                             "Période 4 4 13434879", "S5 5 16751052"}));
  }
}

// A refused creation is tried again under "<label> (1)", "(2)"... cut to 14
// characters at the end of the label's part; a creation that stays refused
// ends once the tries are spent, with an error in the reading report, and
// the next period is still created.
TEST(NetTableKS_Calendrier, EssaisDeCreationDesPeriodes) {
  {
    TStandCalendriers s({10, 5, 0});
    s.Periodes->Refuses = QStringList{"Semestre-long1", "Semestre-l (1)"};
    const char* semaines[5] = {"0200000000000000", cVideNTCT, cVideNTCT, cVideNTCT, cVideNTCT};
    const char* libelles[5] = {"0E000000 53656D65737472652D6C6F6E6731", cSansLibelleNTCT, cSansLibelleNTCT,
                               cSansLibelleNTCT, cSansLibelleNTCT};
    EXPECT_EQ(LireBlocEssai(s, "CALENDRIER", CalendrierAvant11NTCT(semaines, libelles)), "");
    EXPECT_EQ(s.Periodes->Appels, (QStringList{"Creer Semestre-long1 1", "Creer Semestre-l (1) 1",
                                               "Creer Semestre-l (2) 1", "ModifierCouleur 11924405"}));
    EXPECT_EQ(s.PeriodesLues(), QStringList{QStringLiteral("Semestre-l (2) 1 11924405")});
  }
  {
    TStandCalendriers s({10, 5, 0});
    s.Periodes->Refuses = QStringList{"P1"};
    for (int k = 1; k <= 100; ++k) s.Periodes->Refuses << QStringLiteral("P1 (%1)").arg(k);
    const char* semaines[5] = {"0200000000000000", "0400000000000000", cVideNTCT, cVideNTCT, cVideNTCT};
    const char* libelles[5] = {"02000000 5031", "02000000 5032", cSansLibelleNTCT, cSansLibelleNTCT,
                               cSansLibelleNTCT};
    const QString erreurs = LireBlocEssai(s, "CALENDRIER", CalendrierAvant11NTCT(semaines, libelles));
    EXPECT_TRUE(erreurs.contains(QStringLiteral("La période P1 du calendrier n'a pas pu être créée : refusé")))
        << erreurs.toStdString();
    // The first try, then the hundred names of TNomCopie.
    EXPECT_EQ(s.Periodes->Appels.filter(QStringLiteral("Creer P1")).size(), 101);
    EXPECT_EQ(s.B().XiCalendrier()->NombreArticles(), 1);
    // The second period is created, with the order the first would have left free.
    EXPECT_EQ(s.PeriodesLues(), QStringList{QStringLiteral("P2 1 16764057")});
  }
}

// The older descriptor, and its action, exist only below 11.0.0.
TEST(NetTableKS_Calendrier, DescripteurSelonLaVersion) {
  TStandCalendriers ancien({10, 9, 9});
  auto* a = dynamic_cast<TNetCalendrierAvant11_0_0*>(ancien.Descripteur("CALENDRIER"));
  ASSERT_NE(a, nullptr);
  EXPECT_NE(a->ActionPeriodes, nullptr);
  EXPECT_TRUE(a->LectureSeule());
  TStandCalendriers courant({11, 0, 0});
  EXPECT_NE(dynamic_cast<TNetCalendrier*>(courant.Descripteur("CALENDRIER")), nullptr);
}

// --- the default calendar --------------------------------------------------------------------

TEST(NetTableKS_Calendrier, CalendrierParDefaut) {
  {
    // A new base (whatever the flag): one calendar "Défaut", the default.
    TStandCalendriers s({12, 0, 1, 0});
    TGestionnaireArticlesInitiauxCalendrier gestionnaire(&s.B());
    gestionnaire.CreerArticlesInitiaux(true);
    ASSERT_EQ(s.B().XiCalendrier()->NombreArticles(), 1);
    const TypeCalendrier c = s.B().XiCalendrier()->Lire(essai::PremierNumeroEssai(s.B().XiCalendrier()));
    EXPECT_EQ(c.Libelle, QStringLiteral("Défaut"));
    EXPECT_TRUE(c.EstParDefaut);
    EXPECT_EQ(s.Calendriers->Appels, QStringList{QStringLiteral("Creer Défaut 0 1")});
    gestionnaire.CreerArticlesInitiaux(false);
    EXPECT_EQ(s.B().XiCalendrier()->NombreArticles(), 1);
  }
  {
    // Calendars read, none the default: one more; a refused creation leaves none.
    TStandCalendriers s({12, 0, 1, 0});
    EXPECT_EQ(LireBlocEssai(s, "CALENDRIER", "07000000 01000000 41725469 07000000 02000000 4B31 00 00000000"), "");
    EXPECT_EQ(s.B().XiCalendrier()->NombreArticles(), 2);
    EXPECT_NE(s.B().XiCalendrier()->NumeroCalendrierParDefaut(), 0u);
    TStandCalendriers refuse({12, 0, 1, 0});
    refuse.Calendriers->Refuser = true;
    EXPECT_EQ(LireBlocEssai(refuse, "CALENDRIER", "07000000 01000000 41725469 07000000 02000000 4B31 00 00000000"), "");
    EXPECT_EQ(refuse.B().XiCalendrier()->NombreArticles(), 1);
    EXPECT_EQ(refuse.B().XiCalendrier()->NumeroCalendrierParDefaut(), 0u);
  }
}

// --- availabilities in a new time grid -----------------------------------------------------------

TEST(NetTableKS_Calendrier, DisponibilitesHorsGrille) {
  TStandCalendriers s({12, 0, 1, 0});
  auto* temps = s.Base.Temps();
  temps->FPlacesParHeure = 2;
  temps->FHeuresParJour = 10;
  temps->FJoursOuvres.SetValeur(126);
  auto conversion = std::make_unique<TGestionConversionGrilleHoraire>(&s.NetBase->Gestionnaire(), s.Base.Base.get(),
                                                                      40, 10, uint8_t(62));
  conversion->AffecterDonneesLues();
  conversion->AffecterDonneesChoisies();
  InscrireConversionGrille(s.Base.Base.get(), conversion.get());
  // Row 7: places 0 to 1, kept; row 8: ends before it begins, dropped without error.
  EXPECT_EQ(LireBlocEssai(s, "DISPONIBILITERESSOURCE",
                          "08000000 02000000"
                          "41725469 07000000 15000000 00 00000000 01000000 0600000000000000"
                          "41725469 08000000 15000000 00 05000000 03000000 0600000000000000"),
            "");
  RetirerConversionGrille(s.Base.Base.get());
  ASSERT_EQ(s.B().XiDisponibiliteRessource()->NombreArticles(), 1);
  const TypeDisponibiliteRessource d =
      s.B().XiDisponibiliteRessource()->Lire(essai::PremierNumeroEssai(s.B().XiDisponibiliteRessource()));
  EXPECT_EQ(d.Ident, 7u);
  EXPECT_EQ(d.PlaceDebut, 0);
  EXPECT_GE(d.PlaceFin, d.PlaceDebut);
}

// --- SQL ------------------------------------------------------------------------------------

TEST(NetTableKS_Calendrier, DeclarationsSQL) {
  TStandCalendriers s({12, 0, 1, 0});
  const std::initializer_list<const char*> classes{"TXiCopieUtilisateur", "TXiCopieGroupeUtilisateur", "TXiCalendrier",
                                                   "TXiRessource"};
  EXPECT_EQ(essai::DeclarationSQLEssai(s.Descripteur("CALENDRIER"), classes),
            "TABLE KAL_CALENDRIER\nIDENT INTEGER NOT NULL\nLIBELLE VARCHAR (30)\nPARDEFAUT VARCHAR (3)\n"
            "IDENTPROPRIO INTEGER\nPK PK_KAL_CALENDRIER (IDENT)\nINDEX IX_KAL_CALENDRIER UNIQUE (LIBELLE)\n"
            "FK FK_CALENDRIERCOPIEUTILISATEUR (IDENTPROPRIO) T_CopieUtilisateur");
  EXPECT_EQ(essai::DeclarationSQLEssai(s.Descripteur("PERIODE"), classes),
            "TABLE KAL_PERIODE\nIDENT INTEGER NOT NULL\nLIBELLE VARCHAR (14)\nIDENTCALENDRIER INTEGER\n"
            "DOMAINE VARCHAR (160)\nORDRE INTEGER NOT NULL\nCOULEUR INTEGER\nPK PK_KAL_PERIODE (IDENT)\n"
            "INDEX IX_KAL_PERIODELIBELLE UNIQUE (IDENTCALENDRIER, LIBELLE)\n"
            "INDEX IX_KAL_PERIODEORDRE UNIQUE (IDENTCALENDRIER, ORDRE)\n"
            "FK FK_PERIODECALENDRIER (IDENTCALENDRIER) T_Calendrier");
  EXPECT_EQ(essai::DeclarationSQLEssai(s.Descripteur("JOURFERIE"), classes),
            "TABLE KAL_JOURFERIE\nIDENT INTEGER NOT NULL\nDATEDEBUT DATETIME NOT NULL\nDATEFIN DATETIME NOT NULL\n"
            "PK PK_KAL_JOURFERIE (IDENT)\nINDEX IX_KAL_JOURFERIE_DATEDEBUT UNIQUE (DATEDEBUT)");
  EXPECT_EQ(essai::DeclarationSQLEssai(s.Descripteur("DISPONIBILITERESSOURCE"), classes),
            "TABLE KAL_DISPONIBILITERESSOURCE\nIDENT INTEGER NOT NULL\nIDENTARTICLE INTEGER NOT NULL\n"
            "GENRE VARCHAR (50)\nPLACEDEBUT INTEGER\nPLACEFIN INTEGER\nDOMAINEDISPONIBILITE VARCHAR (160)\n"
            "PK PK_KAL_DISPONIBILITERESSOURCE (IDENT)\n"
            "FK FK_DISPONIBILITERESSOURCERESS (IDENTARTICLE) T_Ressource");
  EXPECT_EQ(essai::DeclarationSQLEssai(s.Descripteur("PROTECTIONRESSOURCE"), classes),
            "TABLE KAL_PROTECTIONRESSOURCE\nIDENT INTEGER NOT NULL\nGENRERESSOURCE VARCHAR (25) NOT NULL\n"
            "IDENTRESSOURCE INTEGER NOT NULL\nGENREADMINISTRE VARCHAR (25) NOT NULL\nIDENTUTILISATEUR INTEGER\n"
            "IDENTGROUPE INTEGER\nPK PK_KAL_PROTECTIONRESSOURCE (IDENT)\n"
            "FK FK_PROTECTIONRESS_RESSOURCE (IDENTRESSOURCE) T_Ressource\n"
            "FK FK_PROTECTIONRESS_USER (IDENTUTILISATEUR) T_CopieUtilisateur\n"
            "FK FK_PROTECTIONRESS_GRPUSER (IDENTGROUPE) T_CopieGroupeUtilisateur");
}

// A protection held by a user exports its Ident under IDENTUTILISATEUR and
// leaves IDENTGROUPE empty, and the other way round for a group.
TEST(NetTableKS_Calendrier, ValeursSQL) {
  TStandCalendriers s({12, 0, 1, 0});
  ASSERT_EQ(LireBlocEssai(s, "PROTECTIONRESSOURCE", "08000000 02000000"
                                                    "41725469 07000000 05 15000000 01 0C000000"
                                                    "41725469 08000000 05 15000000 00 0D000000"),
            "");
  EXPECT_EQ(essai::LignesSQL(s.Descripteur("PROTECTIONRESSOURCE")),
            (QStringList{"7, 'Salle', 21, 'Utilisateur', 12, NULL", "8, 'Salle', 21, 'Groupe utilisateur', NULL, 13"}));
  ASSERT_EQ(LireBlocEssai(s, "DISPONIBILITERESSOURCE",
                          "07000000 01000000 41725469 07000000 15000000 01 03000000 05000000 0600000000000000"),
            "");
  const QStringList disponibilites = essai::LignesSQL(s.Descripteur("DISPONIBILITERESSOURCE"));
  ASSERT_EQ(disponibilites.size(), 1);
  EXPECT_TRUE(disponibilites.front().startsWith(QStringLiteral("7, 21, 'GRDisponibilite', 3, 5, ")))
      << disponibilites.front().toStdString();
}

}  // namespace calendrier_stocke_test
}  // namespace ks
