// The stored grading calendars, periods and period links: the bytes of each
// current and older layout (written by hand from the field tables) read
// through the descriptors and written back, the owners of periods and of
// older calendars, the abbreviations of older periods, the calendar a link
// derives from its period, the example calendars of a new base, the SQL
// declarations and values.
#include "model/stockage/NetTableKS_CalendrierNotation.h"

#include <gtest/gtest.h>

#include "model/base/BaseXiKS.h"
#include "model/interfaces/ServiceKS_CalendrierNotation.h"
#include "model/tables/TableKS_CopieUtilisateur.h"
#include "model/tables/TableKS_Matiere.h"
#include "model/tables/TableKS_Ressource.h"
#include "model/tables/TableKS_ServiceNotation.h"
#include "model/testing/StockageEssai.h"

namespace ks {
namespace calendrier_notation_stocke_test {

using essai::AjouterBrutEssai;
using essai::EcrireBlocEssai;
using essai::HexaEssai;
using essai::LireBlocEssai;

// A base at a data version, the grading calendars, periods and links empty
// but for these rows (each left out when it is of the table ASauf): user
// copies 5 and 9, subject 31, class 22, service 41, module 61, calendar 10
// (owned by copy 5) and its period 20 (owned by copy 9); with the grading
// calendars' service.
struct TStandCalendriersNotation : essai::TStandStockage {
  Ptr<essai::TServiceCalendrierNotationEssai> Calendriers;
  uint32_t Copie5 = 0, Copie9 = 0, Classe = 0, Service41 = 0, Module61 = 0, Calendrier10 = 0, Periode20 = 0;

  explicit TStandCalendriersNotation(const TypeVersion& AVersion, const char* ASauf = "") : TStandStockage(AVersion) {
    TBaseXiKS& b = *Base.Base;
    for (TXiClientServeur_* t : std::initializer_list<TXiClientServeur_*>{
             b.XiCalendrierNotation(), b.XiPeriodeNotation(), b.XiRelationPeriodeNotationServiceNotation(),
             b.XiRelationPeriodeNotationModuleNotation(), b.XiRelationRessourcePeriodeNotation(),
             b.XiServiceNotation(), b.XiModuleNotation()})
      t->Vider();
    Calendriers = Nouveau<essai::TServiceCalendrierNotationEssai>(&b);
    essai::InstallerServiceEssai<IServiceCalendrierNotation>(Proxies, Calendriers.get());
    const QByteArray sauf(ASauf);
    Copie5 = AjouterBrutEssai(b.XiCopieUtilisateur(), 5, [](auto& r) { r.Nom = QStringLiteral("U5"); });
    Copie9 = AjouterBrutEssai(b.XiCopieUtilisateur(), 9, [](auto& r) { r.Nom = QStringLiteral("U9"); });
    const uint32_t matiere = AjouterBrutEssai(b.XiMatiere(), 31, [](TypeMatiere& r) { r.Libelle = QStringLiteral("M"); });
    Classe = AjouterBrutEssai(b.XiRessource(), 22, [](TypeRessource& r) {
      r.Genre = TypeGenreRessource::Classe;
      r.Nom = QStringLiteral("C");
    });
    Service41 = AjouterBrutEssai(b.XiServiceNotation(), 41, [&](TypeServiceNotation& r) { r.NumeroMatiere = matiere; });
    Module61 = AjouterBrutEssai(b.XiModuleNotation(), 61, [&](TypeModuleNotation& r) {
      r.Libelle = QStringLiteral("UE");
      r.NumeroRessource = Classe;
    });
    if (sauf != "CALENDRIERNOTATION")
      Calendrier10 = AjouterBrutEssai(b.XiCalendrierNotation(), 10, [&](TypeCalendrierNotation& r) {
        r.Libelle = QStringLiteral("K");
        r.Proprietaire = Copie5;
      });
    if (sauf != "PERIODENOTATION" && sauf != "CALENDRIERNOTATION")
      Periode20 = AjouterBrutEssai(b.XiPeriodeNotation(), 20, [&](TypePeriodeNotation& r) {
        r.Libelle = QStringLiteral("P20");
        r.NumeroCalendrierNotation = Calendrier10;
        r.Proprietaire = Copie9;
      });
  }
  TBaseXiKS& B() const { return *Base.Base; }
  TypePeriodeNotation Periode(uint32_t AIdent) const {
    for (uint32_t n : B().XiPeriodeNotation()->Numeros())
      if (B().XiPeriodeNotation()->Lire(n).Ident == AIdent) return B().XiPeriodeNotation()->Lire(n);
    return {};
  }
};

const QString cUneLigneNTCNT = QStringLiteral("07000000 01000000 41725469 ");

// --- current layouts: the bytes, read and written back -------------------------------------

TEST(NetTableKS_CalendrierNotation, OctetsLusEtRecrits) {
  struct Cas {
    const char* Table;
    const char* Octets;  // the row of ident 7
  };
  const Cas cas[] = {
      // Ident, owner 5, Libelle "K" (the owner before the label)
      {"CALENDRIERNOTATION", "07000000 05000000 01000000 4B"},
      // Ident, Libelle "P1", calendar 10, 45000.0, 45002.0, owner 5 (the
      // calendar's), Couleur 0xACE3F5, Abrev "S1"
      {"PERIODENOTATION",
       "07000000 02000000 5031 0A000000 0000000000F9E540 0000000040F9E540 05000000 F5E3AC00 02000000 5331"},
      // Ident, service 41, period 20, the three flags, coefficients 1.50,
      // 1.00, 2.00, PointLePlusProche, PasDArrondi
      {"RELATIONPERIODENOTATIONSERVICENOTATION", "07000000 29000000 14000000 01 00 01 3201 0001 0002 05 00"},
      // Ident, module 61, period 20, DemiPointSuperieur, DixiemePointLePlusProche
      {"RELATIONPERIODENOTATIONMODULENOTATION", "07000000 3D000000 14000000 01 06"},
      // Ident, class 22, period 20, 45000.0, 45002.0, closed, not automatically,
      // transcripts 45001.0, report cards 0, coefficient 1.00, PointSuperieur
      {"RELATIONRESSOURCEPERIODENOTATION",
       "07000000 16000000 14000000 0000000000F9E540 0000000040F9E540 01 00 0000000020F9E540 0000000000000000 0001 02"},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.Table);
    TStandCalendriersNotation s({12, 0, 1, 0}, c.Table);
    if (QByteArray(c.Table) == "CALENDRIERNOTATION") s.B().XiPeriodeNotation()->Vider();
    const QString bloc = cUneLigneNTCNT + QString::fromLatin1(c.Octets);
    EXPECT_EQ(LireBlocEssai(s, c.Table, bloc), "");
    EXPECT_EQ(EcrireBlocEssai(s, c.Table), HexaEssai(bloc));
  }
}

// A period of a calendar takes the calendar's owner (copy 5, though it
// stores 9); a period without calendar keeps its stored owner. A file from
// 11.0.4 to below 12.0.0 always keeps the stored owner.
TEST(NetTableKS_CalendrierNotation, ProprietaireDesPeriodes) {
  const QString periodes = QStringLiteral(
      "08000000 02000000"
      "41725469 07000000 01000000 41 0A000000 0000000000000000 0000000000000000 09000000 00000000 00000000"
      "41725469 08000000 01000000 42 00000000 0000000000000000 0000000000000000 09000000 00000000 00000000");
  TStandCalendriersNotation s({12, 0, 1, 0}, "PERIODENOTATION");
  ASSERT_EQ(LireBlocEssai(s, "PERIODENOTATION", periodes), "");
  EXPECT_EQ(s.Periode(7).NumeroCalendrierNotation, s.Calendrier10);
  EXPECT_EQ(s.Periode(7).Proprietaire, s.Copie5);
  EXPECT_EQ(s.Periode(8).Proprietaire, s.Copie9);
  TStandCalendriersNotation ancien({11, 5, 0, 0}, "PERIODENOTATION");
  EXPECT_EQ(ancien.Descripteur("PERIODENOTATION")->ClassName(), "TNetPeriodeNotationAvant12_0_0");
  ASSERT_EQ(LireBlocEssai(ancien, "PERIODENOTATION", periodes), "");
  EXPECT_EQ(ancien.Periode(7).Proprietaire, ancien.Copie9);
  // An unknown owner without calendar reads as 0 with an error (optional).
  TStandCalendriersNotation inconnu({12, 0, 1, 0}, "PERIODENOTATION");
  EXPECT_TRUE(LireBlocEssai(inconnu, "PERIODENOTATION",
                            cUneLigneNTCNT +
                                "07000000 01000000 41 00000000 0000000000000000 0000000000000000 63000000 00000000 "
                                "00000000")
                  .contains(QStringLiteral("IDENT = 99")));
  EXPECT_EQ(inconnu.Periode(7).Proprietaire, 0u);
}

// A text as stored: its byte count on 4 bytes, then its UTF-8 bytes, in hexadecimal.
QString TexteNTCNT(const char* ATexte) {
  const QByteArray octets(ATexte);
  const uint32_t n = uint32_t(octets.size());
  const char taille[4] = {char(n & 0xFF), char((n >> 8) & 0xFF), char((n >> 16) & 0xFF), char(n >> 24)};
  return QString::fromLatin1(QByteArray(taille, 4).toHex() + octets.toHex());
}

// Below 11.0.4 a period's abbreviation comes from its exact label; from
// 11.0.4 on it is the stored one.
TEST(NetTableKS_CalendrierNotation, AbreviationsAvant11_0_4) {
  const std::pair<const char*, const char*> cas[] = {{"Semestre 3", "S3"}, {"semestre 3", ""},  {"Semestre 8", "S8"},
                                                    {"Semestre 9", ""},   {"Trimestre 2", "T2"}, {"Trimestre 4", ""},
                                                    {"Semestre 3 ", ""},  {"Examens", ""}};
  for (const auto& [libelle, abreviation] : cas) {
    SCOPED_TRACE(libelle);
    TStandCalendriersNotation s({11, 0, 3, 0}, "PERIODENOTATION");
    EXPECT_EQ(s.Descripteur("PERIODENOTATION")->ClassName(), "TNetPeriodeNotationAvant11_0_4");
    // Ident, the label, no calendar, the dates, owner 9, the colour: no abbreviation.
    const QString bloc = cUneLigneNTCNT + "07000000 " + TexteNTCNT(libelle) +
                         " 00000000 0000000000000000 0000000000000000 09000000 00000000";
    ASSERT_EQ(LireBlocEssai(s, "PERIODENOTATION", bloc), "");
    EXPECT_EQ(s.Periode(7).Abrev, QString::fromLatin1(abreviation));
    EXPECT_EQ(s.Periode(7).Proprietaire, s.Copie9);
  }
  TStandCalendriersNotation s({11, 0, 4, 0}, "PERIODENOTATION");
  EXPECT_EQ(s.Descripteur("PERIODENOTATION")->ClassName(), "TNetPeriodeNotationAvant12_0_0");
  ASSERT_EQ(LireBlocEssai(s, "PERIODENOTATION",
                          cUneLigneNTCNT + "07000000 " + TexteNTCNT("Semestre 3") +
                              " 00000000 0000000000000000 0000000000000000 09000000 00000000 " + TexteNTCNT("X")),
            "");
  EXPECT_EQ(s.Periode(7).Abrev, QStringLiteral("X"));
}

// The first calendar's article number.
uint32_t PremierNumeroNTCNT(const TStandCalendriersNotation& AStand) {
  return essai::PremierNumeroEssai(AStand.B().XiCalendrierNotation());
}

// An 11.x calendar reads without owner; once the periods are read, the
// converter gives it the owner of its first period; a calendar without
// periods keeps none. Current files register no such converter.
TEST(NetTableKS_CalendrierNotation, ProprietaireDesCalendriersAvant12_0_0) {
  TStandCalendriersNotation s({12, 0, 0, 0}, "CALENDRIERNOTATION");
  s.NetBase->SetVersions({11, 5, 0, 0}, true);
  ASSERT_NE(s.NetBase->Convertisseurs(), nullptr);
  EXPECT_EQ(s.Descripteur("CALENDRIERNOTATION")->ClassName(), "TNetCalendrierNotationAvant12_0_0");
  // Calendars 10 "A" and 11 "B" (Ident, Libelle).
  ASSERT_EQ(LireBlocEssai(s, "CALENDRIERNOTATION",
                          "0B000000 02000000 41725469 0A000000 01000000 41 41725469 0B000000 01000000 42"),
            "");
  for (uint32_t n : s.B().XiCalendrierNotation()->Numeros())
    EXPECT_EQ(s.B().XiCalendrierNotation()->Proprietaire(n), 0u);
  // Periods 7 (owner 9) and 8 (owner 5) of calendar 10, read in that order.
  ASSERT_EQ(LireBlocEssai(s, "PERIODENOTATION",
                          "08000000 02000000"
                          "41725469 07000000 01000000 41 0A000000 0000000000000000 0000000000000000 09000000 "
                          "00000000 00000000"
                          "41725469 08000000 01000000 42 0A000000 0000000000000000 0000000000000000 05000000 "
                          "00000000 00000000"),
            "");
  // The converter ran as the periods' reading ended.
  QStringList proprietaires;
  for (uint32_t n : s.B().XiCalendrierNotation()->Numeros())
    proprietaires << QStringLiteral("%1:%2").arg(s.B().XiCalendrierNotation()->Lire(n).Libelle)
                         .arg(s.B().XiCalendrierNotation()->Proprietaire(n) == s.Copie9 ? "9" : "?");
  EXPECT_EQ(proprietaires, (QStringList{"A:9", "B:?"}));
  EXPECT_EQ(s.Calendriers->Appels, QStringList{QStringLiteral("Proprio %1 %2").arg(PremierNumeroNTCNT(s)).arg(s.Copie9)});
  // A current file.
  TStandCalendriersNotation courant({12, 0, 0, 0});
  courant.NetBase->SetVersions({12, 0, 1, 0}, true);
  ASSERT_NE(courant.NetBase->Convertisseurs(), nullptr);
  EXPECT_EQ(courant.NetBase->Convertisseurs()->Get(QStringLiteral("CreerProprioCalendrierNotationAvant12_0_0")),
            nullptr);
}

// A link to period 0 reads with calendar 0 and no error; a link to period
// 20 takes its calendar 10; a link whose service is unknown reads service 0
// and an error; an 11.x link drops its flag of marks above 10.
TEST(NetTableKS_CalendrierNotation, CalendrierDesLiens) {
  TStandCalendriersNotation s({12, 0, 1, 0});
  ASSERT_EQ(LireBlocEssai(s, "RELATIONPERIODENOTATIONSERVICENOTATION",
                          "08000000 02000000"
                          "41725469 07000000 29000000 00000000 01 00 00 0001 0001 0001 00 00"
                          "41725469 08000000 29000000 14000000 01 00 00 0001 0001 0001 00 00"),
            "");
  QStringList lus;
  TXiRelationPeriodeNotationServiceNotation* liens = s.B().XiRelationPeriodeNotationServiceNotation();
  for (uint32_t n : liens->Numeros())
    lus << QStringLiteral("%1 %2 %3")
               .arg(liens->Lire(n).Ident)
               .arg(liens->Lire(n).NumeroPeriodeNotation == s.Periode20)
               .arg(liens->Lire(n).NumeroCalendrierNotation == s.Calendrier10);
  EXPECT_EQ(lus, (QStringList{"7 0 0", "8 1 1"}));
  EXPECT_TRUE(LireBlocEssai(s, "RELATIONPERIODENOTATIONMODULENOTATION", cUneLigneNTCNT + "07000000 3D000000 14000000 00 00")
                  .isEmpty());
  EXPECT_EQ(s.B().XiRelationPeriodeNotationModuleNotation()
                ->Lire(essai::PremierNumeroEssai(s.B().XiRelationPeriodeNotationModuleNotation()))
                .NumeroCalendrierNotation,
            s.Calendrier10);
  TStandCalendriersNotation inconnu({12, 0, 1, 0});
  EXPECT_TRUE(LireBlocEssai(inconnu, "RELATIONPERIODENOTATIONSERVICENOTATION",
                            cUneLigneNTCNT + "07000000 63000000 14000000 01 00 00 0001 0001 0001 00 00")
                  .contains(QStringLiteral("IDENT = 99")));
  TStandCalendriersNotation ancien({11, 5, 0, 0});
  EXPECT_EQ(ancien.Descripteur("RELATIONPERIODENOTATIONSERVICENOTATION")->ClassName(),
            "TNetRelationPeriodeNotationServiceNotationAvant12_0_0");
  // the flags, then UniquementNotesSupA10, then the coefficients and roundings
  ASSERT_EQ(LireBlocEssai(ancien, "RELATIONPERIODENOTATIONSERVICENOTATION",
                          cUneLigneNTCNT + "07000000 29000000 14000000 01 01 00 01 3201 0001 0002 05 03"),
            "");
  const TypeRelationPeriodeNotationServiceNotation r = ancien.B().XiRelationPeriodeNotationServiceNotation()->Lire(
      essai::PremierNumeroEssai(ancien.B().XiRelationPeriodeNotationServiceNotation()));
  EXPECT_TRUE(r.PeriodeActive && r.MoyenneParSousMatiere && !r.AvecBonus);
  EXPECT_EQ(r.CoefficientService, 0x0132);
  EXPECT_EQ(r.CoefficientNoteBasse, 0x0100);
  EXPECT_EQ(r.CoefficientNoteHaute, 0x0200);
  EXPECT_EQ(r.Arrondi, TypeArrondiNote::PointLePlusProche);
  EXPECT_EQ(r.ArrondiMoyClasseGroupe, TypeArrondiNote::DixiemePointSuperieur);
  EXPECT_EQ(r.NumeroCalendrierNotation, ancien.Calendrier10);
}

// --- initial rows ------------------------------------------------------------------------------

// An empty periods' table makes one call for the example calendars and
// periods: five calendars, fourteen periods, the first semester from D to
// D + 139, the second from D + 140 to D + 272. A table with rows makes none.
TEST(NetTableKS_CalendrierNotation, ExemplesDUneNouvelleBase) {
  TStandCalendriersNotation s({12, 0, 1, 0}, "CALENDRIERNOTATION");
  s.B().CreerArticlesInitiaux(&TXiPeriodeNotation::Class(), false);
  s.B().CreerArticlesInitiaux(&TXiPeriodeNotation::Class(), true);
  EXPECT_EQ(s.Calendriers->Appels, QStringList{"Exemples"});
  EXPECT_EQ(s.B().XiCalendrierNotation()->NombreArticles(), 5);
  EXPECT_EQ(s.B().XiPeriodeNotation()->NombreArticles(), 14);
  uint32_t s1 = 0, s2 = 0;
  for (uint32_t n : s.B().XiPeriodeNotation()->Numeros()) {
    if (s.B().XiPeriodeNotation()->Lire(n).Libelle == QStringLiteral("Semestre 1")) s1 = n;
    if (s.B().XiPeriodeNotation()->Lire(n).Libelle == QStringLiteral("Semestre 2")) s2 = n;
  }
  const TDateTime d = s.B().ParametresTemps()->PremiereDate();
  EXPECT_EQ(s.B().XiPeriodeNotation()->DateDebut(s1), d);
  EXPECT_EQ(s.B().XiPeriodeNotation()->DateFin(s1), d + 139);
  EXPECT_EQ(s.B().XiPeriodeNotation()->DateDebut(s2), d + 140);
  EXPECT_EQ(s.B().XiPeriodeNotation()->DateFin(s2), d + 272);
  TStandCalendriersNotation pleine({12, 0, 1, 0});
  pleine.B().CreerArticlesInitiaux(&TXiPeriodeNotation::Class(), false);
  EXPECT_TRUE(pleine.Calendriers->Appels.isEmpty());
}

// --- SQL -----------------------------------------------------------------------------------------

TEST(NetTableKS_CalendrierNotation, DeclarationsSQL) {
  TStandCalendriersNotation s({12, 0, 1, 0});
  const std::initializer_list<const char*> classes{"TXiCopieUtilisateur", "TXiCalendrierNotation", "TXiPeriodeNotation",
                                                   "TXiServiceNotation", "TXiModuleNotation", "TXiRessource"};
  EXPECT_EQ(essai::DeclarationTableSQLEssai(s.Descripteur("CALENDRIERNOTATION"), classes),
            "TABLE KAL_CALENDRIERNOTATION\nIDENT INTEGER NOT NULL\nLIBELLE VARCHAR (30)\nIDENTPROPRIETAIRE INTEGER\n"
            "PK PK_KAL_CALENDRIERNOT (IDENT)\nINDEX IX_KAL_CALENDRIERNOT UNIQUE (LIBELLE)\n"
            "FK FK_CALNOTCOPIEUTILISATEUR (IDENTPROPRIETAIRE) T_CopieUtilisateur");
  EXPECT_EQ(essai::DeclarationTableSQLEssai(s.Descripteur("PERIODENOTATION"), classes),
            "TABLE KAL_PERIODENOTATION\nIDENT INTEGER NOT NULL\nLIBELLE VARCHAR (32)\n"
            "IDENTCALENDRIERNOTATION INTEGER\nDATEDEBUT DATETIME\nDATEFIN DATETIME\nIDENTPROPRIETAIRE INTEGER\n"
            "COULEUR INTEGER\nABREV VARCHAR (5)\nPK PK_KAL_PERIODENOTATION (IDENT)\n"
            "INDEX IX_KAL_PERIODENOTATIONLIBELLE UNIQUE (LIBELLE)\n"
            "FK FK_PERIODECALENDRIERNOTATION (IDENTCALENDRIERNOTATION) T_CalendrierNotation\n"
            "FK FK_PERIODENOTCOPIEUTILISATEUR (IDENTPROPRIETAIRE) T_CopieUtilisateur");
  EXPECT_EQ(essai::DeclarationTableSQLEssai(s.Descripteur("RELATIONPERIODENOTATIONSERVICENOTATION"), classes),
            "TABLE KAL_REL_PERIODENOTATIONSERVICENOTATION\nIDENT INTEGER NOT NULL\n"
            "IDENTSERVICENOTATION INTEGER NOT NULL\nIDENTPERIODENOTATION INTEGER\nPERIODEACTIVE VARCHAR (3)\n"
            "MOYENNESOUSMATIERE VARCHAR (3)\nAVECBONUS VARCHAR (3)\nCOEFFSERVICE DOUBLE PRECISION\n"
            "COEFFNOTEBASSE DOUBLE PRECISION\nCOEFFNOTEHAUTE DOUBLE PRECISION\nARRONDI VARCHAR (50)\n"
            "ARRONDIMOYCLASSE VARCHAR (50)\nPK PK_KAL_REL_PERIODESERVICENOTE (IDENT)\n"
            "FK FK_REL_PERIODESERVICESERVICE (IDENTSERVICENOTATION) T_ServiceNotation\n"
            "FK FK_REL_PERIODESERVICEPERIODE (IDENTPERIODENOTATION) T_PeriodeNotation");
  EXPECT_EQ(essai::DeclarationTableSQLEssai(s.Descripteur("RELATIONPERIODENOTATIONMODULENOTATION"), classes),
            "TABLE KAL_REL_PERIODENOTATIONMODULENOTATION\nIDENT INTEGER NOT NULL\n"
            "IDENTMODULENOTATION INTEGER NOT NULL\nIDENTPERIODENOTATION INTEGER NOT NULL\n"
            "ARRONDIELEVE VARCHAR (50)\nARRONDIGENERAL VARCHAR (50)\nPK PK_KAL_REL_PERIODEMODULENOT (IDENT)\n"
            "INDEX IX_KAL_REL_PERIODEMODULENOT UNIQUE (IDENTMODULENOTATION, IDENTPERIODENOTATION)\n"
            "FK FK_REL_PERIODEMODULENOT (IDENTMODULENOTATION) T_ModuleNotation\n"
            "FK FK_REL_PERIODEMODULENOTATION (IDENTPERIODENOTATION) T_PeriodeNotation");
  EXPECT_EQ(essai::DeclarationTableSQLEssai(s.Descripteur("RELATIONRESSOURCEPERIODENOTATION"), classes),
            "TABLE KAL_REL_RESSOURCEPERIODENOTATION\nIDENT INTEGER NOT NULL\nIDENTRESSOURCE INTEGER NOT NULL\n"
            "IDENTPERIODENOTATION INTEGER NOT NULL\nDATEDEBUT DATETIME\nDATEFIN DATETIME\nESTCLOTURE VARCHAR (3)\n"
            "ESTCLOTUREAUTO VARCHAR (3)\nDATEPUBLICATIONRELEVE DATETIME\nDATEPUBLICATIONBULLETIN DATETIME\n"
            "COEFFICIENT DOUBLE PRECISION\nARRONDI VARCHAR (50)\nPK PK_KAL_REL_RESPERIODENOTE (IDENT)\n"
            "FK FK_REL_RESPERIODERESSOURCE (IDENTRESSOURCE) T_Ressource\n"
            "FK FK_REL_RESPERIODEPERIODE (IDENTPERIODENOTATION) T_PeriodeNotation");
}

QString ReelSQLNTCNT(double AValeur) {
  TStructureChampDouble champ(QStringLiteral("D"));
  champ.SetValeur(AValeur);
  return champ.GetValeur();
}

// COEFFSERVICE 0x0132 exports 1.5; the roundings their texts.
TEST(NetTableKS_CalendrierNotation, ValeursSQL) {
  TStandCalendriersNotation s({12, 0, 1, 0});
  ASSERT_EQ(LireBlocEssai(s, "RELATIONPERIODENOTATIONSERVICENOTATION",
                          cUneLigneNTCNT + "07000000 29000000 00000000 01 00 01 3201 0001 0002 05 00"),
            "");
  EXPECT_EQ(essai::LignesSQL(s.Descripteur("RELATIONPERIODENOTATIONSERVICENOTATION")),
            QStringList{QStringLiteral("7, 41, NULL, 'oui', 'non', 'oui', %1, %2, %3, 'Point le plus proche', "
                                       "'Pas d''arrondi'")
                            .arg(ReelSQLNTCNT(1.5), ReelSQLNTCNT(1), ReelSQLNTCNT(2))});
  ASSERT_EQ(LireBlocEssai(s, "RELATIONPERIODENOTATIONMODULENOTATION", cUneLigneNTCNT + "07000000 3D000000 14000000 03 06"),
            "");
  EXPECT_EQ(essai::LignesSQL(s.Descripteur("RELATIONPERIODENOTATIONMODULENOTATION")),
            QStringList{QString::fromUtf8("7, 61, 20, 'Dixième de point supérieur', "
                                          "'Dixième de point le plus proche'")});
}

}  // namespace calendrier_notation_stocke_test
}  // namespace ks
