// The stored absences, roll calls and orals: the bytes of every current and
// older layout (written by hand from the field tables), the fields paired by
// meaning where the row and the record order them differently, the reason
// and the author of older absences, the reasons' initial rows before an
// older reading, absences under a grid conversion, the references and their
// rules, the tables by data version, and the SQL declarations and values.
#include "model/stockage/NetTableKS_AbsenceEleve.h"

#include <gtest/gtest.h>

#include "model/stockage/ConversionGrilleHoraire.h"
#include "model/tables/TableCP_LettreType.h"
#include "model/tables/TableCP_SMSType.h"
#include "model/tables/TableKS_CopieUtilisateur.h"
#include "model/tables/TableKS_Cours.h"
#include "model/tables/TableKS_Eleve.h"
#include "model/tables/TableKS_MotifAbsence.h"
#include "model/tables/TableKS_Ressource.h"
#include "model/testing/StockageEssai.h"

namespace ks {
namespace absence_stockee_test {

using essai::TStandStockage;

using essai::AjouterBrutEssai;

// A base at a data version with the rows absences refer to, under these
// Idents: student 30, reasons 40 "Justifié", 41 "Injustifié", 42 the
// default one, letter models 50 to 54, text-message models 60 and 61, user
// copy 9 (of the users base's supervisor, user 1), resource 10, course 15.
struct TStandAbsences : TStandStockage {
  uint32_t Eleve, Justifie, Injustifie, ParDefaut, Copie, Ressource, Cours;
  uint32_t Lettres[5]{};
  uint32_t SMS[2]{};

  explicit TStandAbsences(const TypeVersion& AVersion) : TStandStockage(AVersion) {
    TBaseXiKS& b = *Base.Base;
    b.XiMotifAbsence()->Vider();
    Eleve = AjouterBrutEssai(b.XiEleve(), 30);
    const auto motif = [&](uint32_t AIdent, const QString& ALibelle, bool ADefaut) {
      return AjouterBrutEssai(b.XiMotifAbsence(), AIdent, [&](TypeMotifAbsence& r) {
        r.Libelle = ALibelle;
        r.EstParDefaut = ADefaut;
      });
    };
    Justifie = motif(40, TXiMotifAbsence::LibelleJustifie(), false);
    Injustifie = motif(41, TXiMotifAbsence::LibelleInjustifie(), false);
    ParDefaut = motif(42, QStringLiteral("Non connu"), true);
    for (uint32_t i = 0; i < 5; ++i)
      Lettres[i] =
          AjouterBrutEssai(b.XiLettreType(), 50 + i, [i](auto& r) { r.Libelle = QStringLiteral("L%1").arg(i); });
    for (uint32_t i = 0; i < 2; ++i)
      SMS[i] = AjouterBrutEssai(b.XiSMSType(), 60 + i, [i](auto& r) { r.Libelle = QStringLiteral("S%1").arg(i); });
    Base.Gestion->Utilisateurs->Superviseur = 1;
    Base.Gestion->Utilisateurs->Utilisateurs = {1};
    Copie = AjouterBrutEssai(b.XiCopieUtilisateur(), 9, [](TypeCopieUtilisateur& r) { r.NoOriginal = 1; });
    Ressource = AjouterBrutEssai(b.XiRessource(), 10);
    Cours = AjouterBrutEssai(b.XiCours(), 15);
  }
  TXiAbsenceEleve* Absences() const { return Base->XiAbsenceEleve(); }
  TypeAbsenceEleve Absence(uint32_t AIdent) const {
    const uint32_t n = Absences()->NumeroDepuisIdent(AIdent);
    if (n == 0) {
      ADD_FAILURE() << "no absence " << AIdent;
      return {};
    }
    return Absences()->Lire(n);
  }
};

QStringList LireBlocNAET(TStandStockage& AStand, const char* ANom, const QString& AHexa) {
  const QString messages = essai::LireBlocEssai(AStand, ANom, AHexa);
  return messages.isEmpty() ? QStringList() : messages.split(u'\n');
}

template <class T>
QString BlocNAET(const std::vector<T>& ALignes) {
  uint32_t dernier = 0;
  for (const T& l : ALignes) dernier = std::max(dernier, l.Ident);
  auto entier = [](uint32_t v) { return QByteArray(reinterpret_cast<const char*>(&v), 4).toHex(); };
  QString hexa = entier(dernier) + entier(uint32_t(ALignes.size()));
  for (const T& l : ALignes) {
    const std::vector<uint8_t> o = OctetsEnregistrementStocke(l);
    hexa += QStringLiteral("41725469") + QByteArray(reinterpret_cast<const char*>(o.data()), qsizetype(o.size())).toHex();
  }
  return hexa;
}

QString TeteNAET(uint32_t AIdent) {
  return QString::fromLatin1(QByteArray(reinterpret_cast<const char*>(&AIdent), 4).toHex()) +
         QStringLiteral(" 01000000 41725469");
}

// --- absences --------------------------------------------------------------------------------

// The fields 1 to 7 every layout shares (places as Integers or Cardinals: the same bytes).
const QString cDebutAbsenceNAET = QStringLiteral(
    "07000000"   // Ident 7
    "03000000"   // week 3
    "02000000"   // place 2
    "04000000"   // to week 4
    "05000000"   // place 5
    "1E000000"   // student 30
    "01");       // settled
// The rest of the current layout, written by hand: the company tutor's
// letter (52) before the tutor's (53), as stored.
const QString cFinAbsenceNAET = QStringLiteral(
    "28000000"                    // reason 40
    "32000000 33000000"           // letters to the student, to the guardian
    "34000000 35000000 36000000"  // company tutor 52, tutor 53, internship head 54
    "3C000000 3D000000"           // text messages 60, 61
    "02000000 01000000"           // 2 letters, 1 text message sent
    "01 0A000000");               // changed by resource 10

TypeAbsenceEleve AbsenceNAET(const TStandAbsences& s) {
  TypeAbsenceEleve r;
  r.SemaineDebut = 3;
  r.PlaceDebut = 2;
  r.SemaineFin = 4;
  r.PlaceFin = 5;
  r.NumeroEleve = s.Eleve;
  r.Reglee = true;
  r.NumeroMotifAbsence = s.Justifie;
  r.NumeroLettreTypeEleve = s.Lettres[0];
  r.NumeroLettreTypeResponsable = s.Lettres[1];
  r.NumeroLettreTypeMaitreDeStage = s.Lettres[2];
  r.NumeroLettreTypeTuteur = s.Lettres[3];
  r.NumeroLettreTypeResponsableDeStage = s.Lettres[4];
  r.NumeroSMSTypeEleve = s.SMS[0];
  r.NumeroSMSTypeResponsable = s.SMS[1];
  r.CompteurLettresEnvoyees = 2;
  r.CompteurSMSEnvoyes = 1;
  r.Modifiant = {TypeGenreModifiant::dmRessource, s.Ressource};
  return r;
}

// The current layout: written as its field table says (the two tutors by
// meaning, not by position), read back to the same row, written again the same.
TEST(NetTableKS_AbsenceEleve, EnregistrementCourant) {
  TStandAbsences s({12, 0, 1, 0});
  AjouterBrutEssai(s.Absences(), 7, [&s](TypeAbsenceEleve& r) { r = AbsenceNAET(s); });
  const QString attendu = essai::HexaEssai(TeteNAET(7) + cDebutAbsenceNAET + cFinAbsenceNAET);
  EXPECT_EQ(essai::EcrireBlocEssai(s, ".ABE"), attendu);
  TStandAbsences relu({12, 0, 1, 0});
  EXPECT_EQ(LireBlocNAET(relu, ".ABE", attendu), QStringList());
  const TypeAbsenceEleve r = relu.Absence(7);
  EXPECT_EQ(r.NumeroLettreTypeMaitreDeStage, relu.Lettres[2]);
  EXPECT_EQ(r.NumeroLettreTypeTuteur, relu.Lettres[3]);
  EXPECT_EQ(r.NumeroLettreTypeResponsableDeStage, relu.Lettres[4]);
  EXPECT_EQ(r.NumeroMotifAbsence, relu.Justifie);
  EXPECT_EQ(r.NumeroSMSTypeResponsable, relu.SMS[1]);
  EXPECT_EQ(r.Modifiant.Genre, TypeGenreModifiant::dmRessource);
  EXPECT_EQ(r.Modifiant.Numero, relu.Ressource) << "12.0.1 keeps its author";
  EXPECT_EQ(r.CompteurLettresEnvoyees, 2);
  EXPECT_EQ(essai::EcrireBlocEssai(relu, ".ABE"), attendu);
}

// The three older layouts, written by hand: 12.0.0 keeps its letters and
// takes the supervisor's copy as author; 10.x and 11.x have no internship
// letters; below 10.0.0 the reason comes from the settled flag.
TEST(NetTableKS_AbsenceEleve, AbsencesAnciennes) {
  const struct {
    const char* Nom;
    TypeVersion Version;
    QString Octets;
    bool Stages;
  } cas[] = {
      {"12.0.0", {12, 0, 0, 0},
       cDebutAbsenceNAET + QStringLiteral("28000000 32000000 33000000 34000000 35000000 36000000 3C000000 3D000000 "
                                          "02000000 01000000"),
       true},
      {"11.x", {11, 5, 0, 0},
       cDebutAbsenceNAET + QStringLiteral("28000000 32000000 33000000 3C000000 3D000000 02000000 01000000"), false},
      {"9.x", {9, 0, 0, 0},
       cDebutAbsenceNAET + QStringLiteral("32000000 33000000 3C000000 3D000000 02000000 01000000"), false},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.Nom);
    TStandAbsences s(c.Version);
    TNetXi* d = s.Descripteur(".ABE");
    ASSERT_NE(d, nullptr);
    EXPECT_TRUE(d->LectureSeule());
    EXPECT_EQ(LireBlocNAET(s, ".ABE", TeteNAET(7) + c.Octets), QStringList());
    const TypeAbsenceEleve r = s.Absence(7);
    EXPECT_EQ(r.SemaineDebut, 3u);
    EXPECT_EQ(r.PlaceDebut, 2);
    EXPECT_EQ(r.PlaceFin, 5);
    EXPECT_EQ(r.NumeroEleve, s.Eleve);
    EXPECT_EQ(r.NumeroMotifAbsence, s.Justifie);
    EXPECT_EQ(r.NumeroLettreTypeEleve, s.Lettres[0]);
    EXPECT_EQ(r.NumeroLettreTypeResponsable, s.Lettres[1]);
    EXPECT_EQ(r.NumeroLettreTypeMaitreDeStage, c.Stages ? s.Lettres[2] : 0u);
    EXPECT_EQ(r.NumeroLettreTypeTuteur, c.Stages ? s.Lettres[3] : 0u);
    EXPECT_EQ(r.NumeroLettreTypeResponsableDeStage, c.Stages ? s.Lettres[4] : 0u);
    EXPECT_EQ(r.NumeroSMSTypeEleve, s.SMS[0]);
    EXPECT_EQ(r.NumeroSMSTypeResponsable, s.SMS[1]);
    EXPECT_EQ(r.CompteurSMSEnvoyes, 1);
    EXPECT_EQ(r.Modifiant.Genre, TypeGenreModifiant::dmUtilisateur);
    EXPECT_EQ(r.Modifiant.Numero, s.Copie) << "the supervisor's copy";
  }
}

// The reason of an absence below 10.0.0: by the label its settled flag
// gives; without that label the default reason; without one either, none.
TEST(NetTableKS_AbsenceEleve, MotifDesAbsencesAvant10_0_0) {
  const struct {
    const char* Nom;
    bool Reglee, SansLibelle, SansDefaut;
    int Attendu;  // 0 none, 1 "Justifié", 2 "Injustifié", 3 the default
  } cas[] = {
      {"settled", true, false, false, 1},
      {"not settled", false, false, false, 2},
      {"settled, no such label", true, true, false, 3},
      {"not settled, no such label", false, true, false, 3},
      {"no label, no default", true, true, true, 0},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.Nom);
    TStandAbsences s({9, 5, 0, 0});
    TXiMotifAbsence* motifs = s.Base->XiMotifAbsence();
    if (c.SansLibelle) {
      motifs->Supprimer(s.Justifie);
      motifs->Supprimer(s.Injustifie);
    }
    if (c.SansDefaut) motifs->Supprimer(s.ParDefaut);
    TypeNetAbsenceEleveAvant10_0_0 e;
    e.Ident = 7;
    e.IdentEleve = 30;
    e.Reglee = c.Reglee;
    EXPECT_EQ(LireBlocNAET(s, ".ABE", BlocNAET(std::vector{e})), QStringList());
    const uint32_t attendu = c.Attendu == 1   ? s.Justifie
                             : c.Attendu == 2 ? s.Injustifie
                             : c.Attendu == 3 ? s.ParDefaut
                                              : 0u;
    EXPECT_EQ(s.Absence(7).NumeroMotifAbsence, attendu);
  }
}

// The author of an older absence: 0 without a users base, without a
// supervisor, or when no copy stands for the supervisor.
TEST(NetTableKS_AbsenceEleve, AuteurDesAbsencesAnciennes) {
  for (int cas = 0; cas < 3; ++cas) {
    SCOPED_TRACE(cas);
    TStandAbsences s({11, 0, 0, 0});
    if (cas == 0) s.Base.Gestion->AvecBaseUtilisateurs = false;
    if (cas == 1) s.Base.Gestion->Utilisateurs->Superviseur = 0;
    if (cas == 2) s.Base->XiCopieUtilisateur()->Supprimer(s.Copie);
    TypeNetAbsenceEleveAvant12_0_0 e;
    e.Ident = 7;
    e.IdentEleve = 30;
    EXPECT_EQ(LireBlocNAET(s, ".ABE", BlocNAET(std::vector{e})), QStringList());
    EXPECT_EQ(s.Absence(7).Modifiant.Genre, TypeGenreModifiant::dmUtilisateur);
    EXPECT_EQ(s.Absence(7).Modifiant.Numero, 0u);
  }
}

// Counts the runs of the reasons' initial-rows manager and the flag given.
class TGestionnaireMotifsEssai : public TGestionnaireArticlesInitiaux {
  KS_CLASSE(TGestionnaireMotifsEssai, TGestionnaireArticlesInitiaux)
 public:
  QStringList Appels;
  void CreerArticlesInitiaux(bool AFlag) override { Appels << QStringLiteral("Creer %1").arg(int(AFlag)); }
};

// Before the rows of an older layout, the reasons' initial rows are made
// (adding allowed); the current layout leaves them.
TEST(NetTableKS_AbsenceEleve, MotifsInitiauxAvantUneLectureAncienne) {
  for (const TypeVersion& version : {TypeVersion{9, 0, 0, 0}, TypeVersion{11, 0, 0, 0}, TypeVersion{12, 0, 0, 0},
                                     TypeVersion{12, 0, 1, 0}}) {
    SCOPED_TRACE(version.EnChaine(QStringLiteral("."), 0).toStdString());
    TStandAbsences s(version);
    Ptr<TGestionnaireMotifsEssai> gestionnaire = Nouveau<TGestionnaireMotifsEssai>();
    s.Base->DeclarerGestionnaireArticlesInitiaux(TXiMotifAbsence::Class(), gestionnaire.get());
    EXPECT_EQ(LireBlocNAET(s, ".ABE", QStringLiteral("00000000 00000000")), QStringList());
    const bool ancien = version < TypeVersion{12, 0, 1};
    // The reading's own closing step runs the managers of its table only.
    EXPECT_EQ(gestionnaire->Appels, ancien ? QStringList{"Creer 0"} : QStringList());
  }
}

// A base read from the old grid (2 places an hour, 4 hours a day, Monday
// to Saturday) into one of Monday to Friday: an absence on Saturday is
// dropped; one on Monday is converted, its weeks untouched.
TEST(NetTableKS_AbsenceEleve, AbsencesSousConversionDeGrille) {
  TStandAbsences stand({12, 0, 1, 0});
  auto* temps = stand.Base.Temps();
  temps->FPlacesParHeure = 2;
  temps->FHeuresParJour = 4;
  temps->FJoursOuvres.SetValeur(126);
  auto conversion = std::make_unique<TGestionConversionGrilleHoraire>(&stand.NetBase->Gestionnaire(),
                                                                      stand.Base.Base.get(), 12, 6, 62);
  conversion->AffecterDonneesLues();
  conversion->AffecterDonneesChoisies();
  temps->FPlacesParHeure = 2;
  temps->FHeuresParJour = 6;
  temps->FJoursOuvres.SetValeur(62);
  InscrireConversionGrille(stand.Base.Base.get(), conversion.get());
  TypeNetAbsenceEleve lundi, samedi;
  lundi.Ident = 1;
  lundi.IdentEleve = 30;
  lundi.SemaineDebut = 3;
  lundi.SemaineFin = 3;
  lundi.PlaceDebut = 9;  // second day, place 1
  lundi.PlaceFin = 10;
  samedi = lundi;
  samedi.Ident = 2;
  samedi.PlaceDebut = 41;
  samedi.PlaceFin = 42;
  EXPECT_EQ(LireBlocNAET(stand, ".ABE", BlocNAET(std::vector{lundi, samedi})), QStringList());
  RetirerConversionGrille(stand.Base.Base.get());
  EXPECT_EQ(stand.Absences()->NombreArticles(), 1);
  EXPECT_EQ(stand.Absences()->NumeroDepuisIdent(2), 0u);
  const TypeAbsenceEleve r = stand.Absence(1);
  EXPECT_EQ(r.PlaceDebut, 13);
  EXPECT_EQ(r.PlaceFin, 14);
  EXPECT_EQ(r.SemaineDebut, 3u);
}

// References: the student required both ways; a reason or letter model the
// base does not hold gives 0 and an error.
TEST(NetTableKS_AbsenceEleve, References) {
  TStandAbsences s({12, 0, 1, 0});
  TypeNetAbsenceEleve e;
  e.Ident = 7;
  e.IdentEleve = 99;
  e.IdentMotifAbsence = 98;
  e.IdentLettreTypeTuteur = 97;
  const QString texte = LireBlocNAET(s, ".ABE", BlocNAET(std::vector{e})).join(u'\n');
  for (const char* ident : {"IDENT = 99", "IDENT = 98", "IDENT = 97"})
    EXPECT_TRUE(texte.contains(QLatin1String(ident))) << texte.toStdString();
  const TypeAbsenceEleve r = s.Absence(7);
  EXPECT_EQ(r.NumeroEleve, 0u);
  EXPECT_EQ(r.NumeroMotifAbsence, 0u);
  EXPECT_EQ(r.NumeroLettreTypeTuteur, 0u);
  EXPECT_ANY_THROW(essai::EcrireBlocEssai(s, ".ABE"));
}

// --- roll calls and orals --------------------------------------------------------------------

// The three tables' bytes written by hand, read back and written again.
TEST(NetTableKS_AbsenceEleve, AppelsEtOraux) {
  TStandAbsences s({12, 0, 1, 0});
  AjouterBrutEssai(s.Base->XiAppel(), 1, [&](TypeAppel& r) {
    r.NumeroCours = s.Cours;
    r.Semaine = 12;
  });
  const uint32_t oral = AjouterBrutEssai(s.Base->XiOral(), 2, [&](TypeOral& r) {
    r.NumeroCours = s.Cours;
    r.NumeroLettreType = s.Lettres[0];
    r.DureeOralParEleve = 20;
    r.Repartition = TypeRepartitionOral::ro_aleatoire;
    r.EstPublie = true;
  });
  AjouterBrutEssai(s.Base->XiRelationOralEleve(), 3, [&](TypeRelationOralEleve& r) {
    r.NumeroOral = oral;
    r.NumeroEleve = s.Eleve;
    r.NumeroOrdreOral = 4;
  });
  const struct {
    const char* Nom;
    QString Octets;
  } blocs[] = {
      {"APPEL", TeteNAET(1) + QStringLiteral("01000000 0F000000 0C000000")},
      {"ORAL", TeteNAET(2) + QStringLiteral("02000000 0F000000 32000000 14000000 01 01")},
      {"RELATIONORALELEVE", TeteNAET(3) + QStringLiteral("03000000 02000000 1E000000 04000000")},
  };
  TStandAbsences relu({12, 0, 1, 0});
  for (const auto& b : blocs) {
    SCOPED_TRACE(b.Nom);
    const QString attendu = essai::HexaEssai(b.Octets);
    EXPECT_EQ(essai::EcrireBlocEssai(s, b.Nom), attendu);
    EXPECT_EQ(LireBlocNAET(relu, b.Nom, attendu), QStringList());
    EXPECT_EQ(essai::EcrireBlocEssai(relu, b.Nom), attendu);
  }
  const TypeOral o = relu.Base->XiOral()->Lire(essai::PremierNumeroEssai(relu.Base->XiOral()));
  EXPECT_EQ(o.Repartition, TypeRepartitionOral::ro_aleatoire);
  EXPECT_TRUE(bool(o.EstPublie));
  EXPECT_EQ(o.NumeroLettreType, relu.Lettres[0]);
}

// A roll call whose course is unknown reads with no course and an error; a
// student of an oral is required, its oral optional.
TEST(NetTableKS_AbsenceEleve, ReferencesDesAppelsEtOraux) {
  TStandAbsences s({12, 0, 1, 0});
  TypeNetAppel appel;
  appel.Ident = 1;
  appel.IdentCours = 99;
  appel.Semaine = 2;
  const QString texte = LireBlocNAET(s, "APPEL", BlocNAET(std::vector{appel})).join(u'\n');
  EXPECT_TRUE(texte.contains(QStringLiteral("IDENT = 99"))) << texte.toStdString();
  EXPECT_EQ(s.Base->XiAppel()->Lire(essai::PremierNumeroEssai(s.Base->XiAppel())).NumeroCours, 0u);
  TypeNetRelationOralEleve sansOral;
  sansOral.Ident = 3;
  sansOral.IdentEleve = 30;
  EXPECT_EQ(LireBlocNAET(s, "RELATIONORALELEVE", BlocNAET(std::vector{sansOral})), QStringList());
  TypeNetRelationOralEleve sansEleve;
  sansEleve.Ident = 4;
  EXPECT_FALSE(LireBlocNAET(s, "RELATIONORALELEVE", BlocNAET(std::vector{sansEleve})).isEmpty());
}

// The tables by data version: the absences from 8.0, the orals from 12.0;
// a base of 11.x has no oral descriptor and both oral tables stay empty.
TEST(NetTableKS_AbsenceEleve, DescripteurSelonLaVersion) {
  const struct {
    TypeVersion Version;
    bool Absences;
    const char* Classe;
    bool Oraux;
  } cas[] = {
      {{7, 0, 0, 0}, false, "", false},
      {{8, 0, 0, 0}, true, "TNetAbsenceEleveAvant10_0_0", false},
      {{10, 0, 0, 0}, true, "TNetAbsenceEleveAvant12_0_0", false},
      {{11, 5, 0, 0}, true, "TNetAbsenceEleveAvant12_0_0", false},
      {{12, 0, 0, 0}, true, "TNetAbsenceEleveAvant12_0_1", true},
      {{12, 0, 1, 0}, true, "TNetAbsenceEleve", true},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.Version.EnChaine(QStringLiteral("."), 0).toStdString());
    TStandAbsences s(c.Version);
    TNetXi* d = s.Descripteur(".ABE");
    EXPECT_EQ(d != nullptr, c.Absences);
    if (d) {
      EXPECT_EQ(d->ClassName(), QString::fromLatin1(c.Classe));
    }
    EXPECT_NE(s.Descripteur("APPEL"), nullptr);
    EXPECT_EQ(s.Descripteur("ORAL") != nullptr, c.Oraux);
    EXPECT_EQ(s.Descripteur("RELATIONORALELEVE") != nullptr, c.Oraux);
    EXPECT_EQ(s.Base->XiOral()->NombreArticles(), 0);
    EXPECT_EQ(s.Base->XiRelationOralEleve()->NombreArticles(), 0);
  }
}

// --- SQL -------------------------------------------------------------------------------------

QString DeclarationNAET(TNetXi* ADescripteur) {
  return essai::DeclarationTableSQLEssai(ADescripteur,
                                         {"TXiEleve", "TXiMotifAbsence", "TXiLettreType", "TXiSMSType", "TXiCours"});
}

TEST(NetTableKS_AbsenceEleve, DeclarationsSQL) {
  TStandAbsences s({12, 0, 1, 0});
  EXPECT_EQ(DeclarationNAET(s.Descripteur(".ABE")),
            "TABLE KAL_ABSENCEETUDIANT\n"
            "IDENT INTEGER NOT NULL\nSEMAINEDEBUT INTEGER\nPLACEDEBUT INTEGER\nSEMAINEFIN INTEGER\nPLACEFIN INTEGER\n"
            "IDENTETUDIANT INTEGER\nIDENTMOTIFABS INTEGER\nREGLEE VARCHAR (3)\nIDENTLETTREETUDIANT INTEGER\n"
            "IDENTLETTRERESP INTEGER\nIDENTLETTREMDS INTEGER\nIDENTLETTRETUTEUR INTEGER\n"
            "IDENTLETTRERESPSTAGE INTEGER\nIDENTSMSETUDIANT INTEGER\nIDENTSMSRESP INTEGER\n"
            "NBLETTRESENVOYEES INTEGER\nNBSMSENVOYES INTEGER\n"
            "PK PK_KAL_ABSENCEETUDIANT (IDENT)\n"
            "INDEX IX_KAL_ABSENCETUDIANT UNIQUE (IDENTETUDIANT, SEMAINEFIN, PLACEFIN)\n"
            "FK FK_ABSENCEETUDIANTETUDIANT (IDENTETUDIANT) T_Eleve\n"
            "FK FK_ABSENCEETUDIANTMOTIFABS (IDENTMOTIFABS) T_MotifAbsence\n"
            "FK FK_ABSENCEETUDIANTLETTREETUD (IDENTLETTREETUDIANT) T_LettreType\n"
            "FK FK_ABSENCEETUDIANTLETTRERESP (IDENTLETTRERESP) T_LettreType\n"
            "FK FK_ABSENCEETUDIANTLETTREMDS (IDENTLETTREMDS) T_LettreType\n"
            "FK FK_ABSENCEETUDIANTLETTRETUTEUR (IDENTLETTRETUTEUR) T_LettreType\n"
            "FK FK_ABSENCEETUDLETTRERESPSTAGE (IDENTLETTRERESPSTAGE) T_LettreType\n"
            "FK FK_ABSENCEETUDIANTSMSETUD (IDENTSMSETUDIANT) T_SMSType\n"
            "FK FK_ABSENCEETUDIANTSMSRESP (IDENTSMSRESP) T_SMSType");
  EXPECT_EQ(DeclarationNAET(s.Descripteur("APPEL")),
            "TABLE KAL_APPEL\nIDENT INTEGER NOT NULL\nSEMAINE INTEGER NOT NULL\nIDENTCOURS INTEGER\n"
            "PK PK_KAL_APPEL (IDENT)\nINDEX IX_KAL_APPEL UNIQUE (SEMAINE, IDENTCOURS)\n"
            "FK FK_APPELCOURS (IDENTCOURS) T_Cours");
  EXPECT_EQ(DeclarationNAET(s.Descripteur("ORAL")), "non exportée");
  EXPECT_EQ(DeclarationNAET(s.Descripteur("RELATIONORALELEVE")), "non exportée");
}

// The values: each column the stored field of its meaning, the settled flag
// as "oui", the tutor's and company tutor's letters each in its own column.
TEST(NetTableKS_AbsenceEleve, ValeursSQL) {
  TStandAbsences s({12, 0, 1, 0});
  AjouterBrutEssai(s.Absences(), 7, [&s](TypeAbsenceEleve& r) { r = AbsenceNAET(s); });
  EXPECT_EQ(essai::LignesSQL(s.Descripteur(".ABE")),
            QStringList{"7, 3, 2, 4, 5, 30, 40, 'oui', 50, 51, 52, 53, 54, 60, 61, 2, 1"});
  AjouterBrutEssai(s.Base->XiAppel(), 1, [&](TypeAppel& r) {
    r.NumeroCours = s.Cours;
    r.Semaine = 12;
  });
  EXPECT_EQ(essai::LignesSQL(s.Descripteur("APPEL")), QStringList{"1, 12, 15"});
}

}  // namespace absence_stockee_test
}  // namespace ks
