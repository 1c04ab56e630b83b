// The stored booking requests and their companion tables: the bytes of every
// current and older layout (written by hand from the field tables), the
// references and their rules, the processor and the period of older
// requests, the link of older course histories to their requests whatever
// the order of the two tables in the file (the post-read action, then the
// converter), the re-placing of histories under a grid conversion, the
// removal of addressee users covered by their group, the week set of the
// first proposed rooms written empty, whole older files read by the
// product's reader, and the SQL declarations and values.
#include "model/stockage/NetTableKS_DemandeReservation.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "database/resultats/ResultatsNetBase.h"
#include "model/stockage/ConversionGrilleHoraire.h"
#include "model/stockage/NetTableKS_AbsenceEleve.h"
#include "model/tables/TableKS_Calendrier.h"
#include "model/tables/TableKS_CopieGroupeUtilisateur.h"
#include "model/tables/TableKS_CopieUtilisateur.h"
#include "model/tables/TableKS_Cours.h"
#include "model/tables/TableKS_Matiere.h"
#include "model/tables/TableKS_Periode.h"
#include "model/tables/TableKS_RelationCours.h"
#include "model/tables/TableKS_Ressource.h"
#include "model/tables/TableKS_Site.h"
#include "model/tables/TableKS_SousFamille.h"
#include "model/tables/TableKS_TypologieCours.h"
#include "model/testing/NetBaseKSEssai.h"
#include "model/testing/StockageEssai.h"

namespace ks {
namespace demande_reservation_stockee_test {

using essai::TStandStockage;

using essai::AjouterBrutEssai;

// A base at a data version with the rows requests refer to, under these
// Idents: subject 3, typology 6, user copies 9 (in group 13) and 20, teacher
// 10, site 11, calendar 14 with periods 21 (order 1), 22 (order 2) and 12
// (order 3), user-group copy 13, course 15 with participation 17,
// sub-family 16.
struct TStandDemandes : TStandStockage {
  uint32_t Matiere, Typologie, Copie, Copie20, Professeur, Site, Calendrier, Periode, Groupe, Cours, RelationCours,
      SousFamille;

  explicit TStandDemandes(const TypeVersion& AVersion) : TStandStockage(AVersion) {
    TBaseXiKS& b = *Base.Base;
    b.XiMatiere()->Vider();
    b.XiTypologieCours()->Vider();
    b.XiSite()->Vider();
    b.XiCalendrier()->Vider();
    b.XiPeriode()->Vider();
    Matiere = AjouterBrutEssai(b.XiMatiere(), 3);
    Typologie = AjouterBrutEssai(b.XiTypologieCours(), 6, [](TypeTypologieCours& r) { r.Nom = QStringLiteral("TD"); });
    Groupe = AjouterBrutEssai(b.XiCopieGroupeUtilisateur(), 13);
    Copie = AjouterBrutEssai(b.XiCopieUtilisateur(), 9, [this](TypeCopieUtilisateur& r) { r.NoCopieGroupe = Groupe; });
    Copie20 = AjouterBrutEssai(b.XiCopieUtilisateur(), 20);
    Professeur = AjouterBrutEssai(b.XiRessource(), 10);
    Site = AjouterBrutEssai(b.XiSite(), 11);
    Calendrier = AjouterBrutEssai(b.XiCalendrier(), 14, [](TypeCalendrier& r) { r.Libelle = QStringLiteral("C"); });
    const auto periode = [&](uint32_t AIdent, uint32_t AOrdre) {
      return AjouterBrutEssai(b.XiPeriode(), AIdent, [&](TypePeriode& r) {
        r.NumeroCalendrier = Calendrier;
        r.Ordre = AOrdre;
        r.Libelle = QStringLiteral("P%1").arg(AOrdre);
      });
    };
    periode(21, 1);
    periode(22, 2);
    Periode = periode(12, 3);
    Cours = AjouterBrutEssai(b.XiCours(), 15, [this](TypeCours& r) { r.NumeroMatiere = Matiere; });
    RelationCours = AjouterBrutEssai(b.XiRelationCours(), 17, [this](TypeRelationCours& r) {
      r.NumeroCours = Cours;
      r.NumeroRessource = Professeur;
    });
    SousFamille = AjouterBrutEssai(b.XiSousFamille(), 16, [](TypeSousFamille& r) { r.Nom = QStringLiteral("Amphi"); });
  }
  TXiDemandeReservation* Demandes() const { return Base->XiDemandeReservation(); }
  TXiDemandeReservationHistoriqueCours* Historiques() const { return Base->XiDemandeReservationHistoriqueCours(); }
  TypeDemandeReservation Demande(uint32_t AIdent) const {
    const uint32_t n = Demandes()->NumeroDepuisIdent(AIdent);
    if (n == 0) {
      ADD_FAILURE() << "no request " << AIdent;
      return {};
    }
    return Demandes()->Lire(n);
  }
  TypeDemandeReservationHistoriqueCours Historique(uint32_t AIdent) const {
    const uint32_t n = Historiques()->NumeroDepuisIdent(AIdent);
    if (n == 0) {
      ADD_FAILURE() << "no history " << AIdent;
      return {};
    }
    return Historiques()->Lire(n);
  }
};

QStringList LireBlocNDRT(TStandStockage& AStand, const char* ANom, const QString& AHexa) {
  const QString messages = essai::LireBlocEssai(AStand, ANom, AHexa);
  return messages.isEmpty() ? QStringList() : messages.split(u'\n');
}

// A block of the rows given in their stored form by the stored-record codec
// (behaviour tests; the bytes themselves are checked by hand elsewhere).
template <class T>
QString BlocNDRT(const std::vector<T>& ALignes) {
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

// The head of a block of one row: the last Ident, the count 1, the marker.
QString TeteNDRT(uint32_t AIdent) {
  return QString::fromLatin1(QByteArray(reinterpret_cast<const char*>(&AIdent), 4).toHex()) +
         QStringLiteral(" 01000000 41725469");
}

// --- the bytes of the current layouts ------------------------------------------------------

// A request holding every field, written by hand: the four kinds in 4 bytes each.
const QString cDemandeNDRT = QStringLiteral(
    "07000000"          // Ident 7
    "01000000"          // requester: a user
    "09000000"          // user copy 9
    "0600000000000000"  // weeks 1 and 2
    "19000000"          // headcount 25
    "0B000000"          // site 11
    "0C000000"          // period 12
    "01000000"          // eld_Problemes
    "000000000000F03F"  // DateDemande 1.0
    "02000000"          // tdrDemandeValidee
    "0000000000000040"  // DateReponse 2.0
    "00000000"          // processed by a teacher
    "0A000000"          // teacher 10
    "0F000000"          // course 15
    "02000000 436F"     // "Co"
    "02000000 4D74"     // "Mt"
    "09000000");        // transferred by user copy 9

TypeDemandeReservation DemandeNDRT(const TStandDemandes& s) {
  TypeDemandeReservation r;
  r.GenreDemandeur = TypeDemandeurDemandeReservation::ddrUtilisateur;
  r.NumeroDemandeur = s.Copie;
  r.DomaineDemande = TypeDomaine::DepuisValeur(0x6);
  r.Effectif = 25;
  r.NumeroSite = s.Site;
  r.NumeroPeriodeCalendrier = s.Periode;
  r.EtatLorsDemande = TypeEtatLorsDemande::eld_Problemes;
  r.DateDemande = 1.0;
  r.EtatDemande = TypeEtatDemandeReservation::tdrDemandeValidee;
  r.DateReponse = 2.0;
  r.GenreTraiterPar = TypeDemandeurDemandeReservation::ddrProfesseur;
  r.TraiteePar = s.Professeur;
  r.NumeroCours = s.Cours;
  r.CommentaireDemandeur = QStringLiteral("Co");
  r.MotifTransfert = QStringLiteral("Mt");
  r.TransfererPar = s.Copie;
  return r;
}

// The companion rows written by hand (each one row).
const QString cHistoriqueNDRT = QStringLiteral("05000000 07000000 04000000 06000000 03000000 0A000000");
const QString cDestinataireNDRT = QStringLiteral("01000000 07000000 01 09000000");
const QString cRessourceHistoriqueNDRT = QStringLiteral("02000000 05000000 0A000000 0E00000000000000");
const QString cRelationCoursNDRT = QStringLiteral("03000000 07000000 11000000");
const QString cSalleInitialeNDRT = QStringLiteral("04000000 07000000 0A000000 0000000000000000 02");
const QString cSousFamilleNDRT = QStringLiteral("06000000 07000000 10000000");

// Every table writes the bytes of its field table; the bytes read into a
// fresh base give the same rows, without error, and write the same bytes.
TEST(NetTableKS_DemandeReservation, EnregistrementsCourants) {
  TStandDemandes s({12, 0, 1, 0});
  const uint32_t demande = AjouterBrutEssai(s.Demandes(), 7, [&s](TypeDemandeReservation& r) { r = DemandeNDRT(s); });
  const uint32_t historique = AjouterBrutEssai(s.Historiques(), 5, [&](TypeDemandeReservationHistoriqueCours& r) {
    r.NumeroDemande = demande;
    r.DureeDemande = 4;
    r.NumeroTypologie = s.Typologie;
    r.NumeroMatiere = s.Matiere;
    r.Place = 10;
  });
  AjouterBrutEssai(s.Base->XiRelationDemandeReservationDestinataire(), 1,
                   [&](TypeRelationDemandeReservationDestinataire& r) {
                     r.NumeroDemandeReservation = demande;
                     r.Destinataire = {TypeGenreAdministre::User, s.Copie};
                   });
  AjouterBrutEssai(s.Base->XiRelationDemandeReservationHistoriqueCoursRessource(), 2,
                   [&](TypeRelationDemandeReservationHistoriqueCoursRessource& r) {
                     r.NumeroDemandeReservationHistoriqueCours = historique;
                     r.NumeroRessource = s.Professeur;
                     r.DomaineRessource = TypeDomaine::DepuisValeur(0xE);
                   });
  AjouterBrutEssai(s.Base->XiRelationDemandeReservationRelationCours(), 3,
                   [&](TypeRelationDemandeReservationRelationCours& r) {
                     r.NumeroDemandeReservation = demande;
                     r.NumeroRelationCours = s.RelationCours;
                   });
  AjouterBrutEssai(s.Base->XiRelationDemandeReservationSalleInitiale(), 4,
                   [&](TypeRelationDemandeReservationSalleInitiale& r) {
                     r.NumeroDemandeReservation = demande;
                     r.NumeroRessource = s.Professeur;
                     r.EtatRessourceDemande = TypeEtatRessourceDemande::erd_Affectes;
                   });
  AjouterBrutEssai(s.Base->XiRelationDemandeReservationSousFamille(), 6,
                   [&](TypeRelationDemandeReservationSousFamille& r) {
                     r.NumeroDemandeReservation = demande;
                     r.NumeroSousFamille = s.SousFamille;
                   });
  const struct {
    const char* Nom;
    QString Octets;
  } blocs[] = {
      {"DEMRESERVATION", TeteNDRT(7) + cDemandeNDRT},
      {"DEMRESHISTORIQUECOURS", TeteNDRT(5) + cHistoriqueNDRT},
      {"DEMRESERVATIONDESTINATAIRE", TeteNDRT(1) + cDestinataireNDRT},
      {"RELATIONDEMANDERESERVATIONHISTORIQUECOURSRESSOURCE", TeteNDRT(2) + cRessourceHistoriqueNDRT},
      {"RELATIONDEMANDERESERVATIONRELATIONCOURS", TeteNDRT(3) + cRelationCoursNDRT},
      {"DEMRESERVATIONRESSOURCE", TeteNDRT(4) + cSalleInitialeNDRT},
      {"DEMRESERVATIONFAMILLE", TeteNDRT(6) + cSousFamilleNDRT},
  };
  TStandDemandes relu({12, 0, 1, 0});
  for (const auto& b : blocs) {
    SCOPED_TRACE(b.Nom);
    const QString attendu = essai::HexaEssai(b.Octets);
    EXPECT_EQ(essai::EcrireBlocEssai(s, b.Nom), attendu);
    EXPECT_EQ(LireBlocNDRT(relu, b.Nom, attendu), QStringList());
    EXPECT_EQ(essai::EcrireBlocEssai(relu, b.Nom), attendu);
  }
  const TypeDemandeReservation r = relu.Demande(7);
  TypeDemandeReservation a = DemandeNDRT(relu);
  a.Ident = 7;
  EXPECT_EQ(r.GenreDemandeur, a.GenreDemandeur);
  EXPECT_EQ(r.NumeroDemandeur, a.NumeroDemandeur);
  EXPECT_EQ(r.NumeroPeriodeCalendrier, a.NumeroPeriodeCalendrier);
  EXPECT_EQ(r.EtatLorsDemande, a.EtatLorsDemande);
  EXPECT_EQ(r.EtatDemande, a.EtatDemande);
  EXPECT_EQ(r.GenreTraiterPar, a.GenreTraiterPar);
  EXPECT_EQ(r.TraiteePar, a.TraiteePar);
  EXPECT_EQ(r.TransfererPar, a.TransfererPar);
  EXPECT_EQ(r.MotifTransfert, a.MotifTransfert);
  EXPECT_EQ(relu.Historique(5).NumeroDemande, relu.Demandes()->NumeroDepuisIdent(7));
  const auto& destinataires = *relu.Base->XiRelationDemandeReservationDestinataire();
  EXPECT_EQ(destinataires.Lire(essai::PremierNumeroEssai(relu.Base->XiRelationDemandeReservationDestinataire()))
                .Destinataire,
            (TypeAdministre{TypeGenreAdministre::User, relu.Copie}));
}

// The kinds are 32-bit values whose low byte is the ordinal: higher bytes
// are not part of it.
TEST(NetTableKS_DemandeReservation, GenresSurQuatreOctets) {
  TStandDemandes s({12, 0, 1, 0});
  const QString bloc = TeteNDRT(7) + QStringLiteral(
                                         "07000000 00010000 0A000000 0000000000000000 00000000 00000000 00000000"
                                         "01FF0000 0000000000000000 03000100 0000000000000000 01000002 09000000"
                                         "00000000 00000000 00000000 00000000");
  EXPECT_EQ(LireBlocNDRT(s, "DEMRESERVATION", bloc), QStringList());
  const TypeDemandeReservation r = s.Demande(7);
  EXPECT_EQ(r.GenreDemandeur, TypeDemandeurDemandeReservation::ddrProfesseur);
  EXPECT_EQ(r.NumeroDemandeur, s.Professeur);
  EXPECT_EQ(r.EtatLorsDemande, TypeEtatLorsDemande::eld_Problemes);
  EXPECT_EQ(r.EtatDemande, TypeEtatDemandeReservation::tdrDemandeRefusee);
  EXPECT_EQ(r.GenreTraiterPar, TypeDemandeurDemandeReservation::ddrUtilisateur);
  EXPECT_EQ(r.TraiteePar, s.Copie);
}

// The references of a request read: the requester by its kind and required;
// site, period, course and processor optional; the transferring copy lenient.
TEST(NetTableKS_DemandeReservation, ReferencesALaLecture) {
  TStandDemandes s({12, 0, 1, 0});
  TypeNetDemandeReservation manquant;
  manquant.Ident = 7;
  manquant.GenreDemandeur = 0;
  manquant.IdentNumeroDemandeur = 99;  // no such teacher
  manquant.IdentSite = 98;
  manquant.GenreTraiterPar = 1;
  manquant.IdentTraiteePar = 97;
  manquant.IdentTransfererPar = 96;  // lenient: no error
  TypeNetDemandeReservation horsBornes;
  horsBornes.Ident = 8;
  horsBornes.GenreDemandeur = 2;  // no such kind: no table, the reference 0
  horsBornes.IdentNumeroDemandeur = 9;
  const QStringList erreurs = LireBlocNDRT(s, "DEMRESERVATION", BlocNDRT(std::vector{manquant, horsBornes}));
  const QString texte = erreurs.join(u'\n');
  EXPECT_TRUE(texte.contains(QStringLiteral("IDENT = 99"))) << texte.toStdString();
  EXPECT_TRUE(texte.contains(QStringLiteral("IDENT = 98"))) << texte.toStdString();
  EXPECT_TRUE(texte.contains(QStringLiteral("IDENT = 97"))) << texte.toStdString();
  EXPECT_FALSE(texte.contains(QStringLiteral("IDENT = 96"))) << texte.toStdString();
  const TypeDemandeReservation r = s.Demande(7);
  EXPECT_EQ(r.NumeroDemandeur, 0u);
  EXPECT_EQ(r.NumeroSite, 0u);
  EXPECT_EQ(r.TraiteePar, 0u);
  EXPECT_EQ(r.TransfererPar, 0u);
  EXPECT_EQ(s.Demande(8).NumeroDemandeur, 0u);
}

// Writing: a requester of 0 is refused by its required rule; a row of a
// relation table without its request too.
TEST(NetTableKS_DemandeReservation, ReferencesAEcriture) {
  TStandDemandes s({12, 0, 1, 0});
  AjouterBrutEssai(s.Demandes(), 7, [&s](TypeDemandeReservation& r) {
    r = DemandeNDRT(s);
    r.NumeroDemandeur = 0;
  });
  EXPECT_ANY_THROW(essai::EcrireBlocEssai(s, "DEMRESERVATION"));
  TStandDemandes t({12, 0, 1, 0});
  AjouterBrutEssai(t.Base->XiRelationDemandeReservationSousFamille(), 6,
                   [&](TypeRelationDemandeReservationSousFamille& r) { r.NumeroSousFamille = t.SousFamille; });
  EXPECT_ANY_THROW(essai::EcrireBlocEssai(t, "DEMRESERVATIONFAMILLE"));
}

// --- older layouts ---------------------------------------------------------------------------

// A request of 11.x (no processor's kind), written by hand: cancelled by
// teacher 10, who also processed it.
const QString cDemandeAvant12NDRT = QStringLiteral(
    "07000000 00000000 0A000000 0600000000000000 19000000 0B000000 0C000000 00000000"
    "000000000000F03F 01000000 0000000000000040"
    "09000000 0F000000 02000000 436F 00000000 28000000");  // transferred by Ident 40: no such copy

// A request of 10.x: calendar 14, period rank 2, course history 5; validated,
// processed by user copy 9.
const QString cDemandeAvant11NDRT = QStringLiteral(
    "07000000 00000000 0A000000 0600000000000000 19000000 0B000000"
    "0E000000 02000000"  // calendar 14, rank 2
    "00000000 000000000000F03F 02000000 0000000000000040"
    "09000000 0F000000 00000000 00000000 09000000"
    "05000000");  // course history 5

// A request below 10.0.0: its course asked for in the request (duration 4,
// typology 6, subject 3, participation 17: not taken), then as in 10.x.
const QString cDemandeAvant10NDRT = QStringLiteral(
    "07000000 04000000 00000000 0A000000 0600000000000000 06000000 03000000 19000000 0B000000"
    "0E000000 02000000"
    "00000000 000000000000F03F 02000000 0000000000000040"
    "09000000 0F000000 11000000 00000000 00000000 09000000"
    "05000000");

// A course history of 10.x: no request.
const QString cHistoriqueAvant11NDRT = QStringLiteral("05000000 04000000 06000000 03000000 0A000000");

// Each older layout is read by its descriptor, the bytes written by hand;
// the processor by the older rule, the period from the calendar's rank.
TEST(NetTableKS_DemandeReservation, DemandesAnciennes) {
  {
    SCOPED_TRACE("11.x, cancelled");
    TStandDemandes s({11, 5, 0, 0});
    ASSERT_NE(dynamic_cast<TNetDemandeReservationAvant12_0_0*>(s.Descripteur("DEMRESERVATION")), nullptr);
    EXPECT_EQ(LireBlocNDRT(s, "DEMRESERVATION", TeteNDRT(7) + cDemandeAvant12NDRT), QStringList());
    const TypeDemandeReservation r = s.Demande(7);
    EXPECT_EQ(r.EtatDemande, TypeEtatDemandeReservation::tdrDemandeAnnulee);
    EXPECT_EQ(r.GenreTraiterPar, TypeDemandeurDemandeReservation::ddrProfesseur);
    EXPECT_EQ(r.TraiteePar, s.Professeur) << "the requester, not the Ident 9 the record names";
    EXPECT_EQ(r.NumeroPeriodeCalendrier, s.Periode);
    EXPECT_EQ(r.CommentaireDemandeur, QStringLiteral("Co"));
    EXPECT_EQ(r.TransfererPar, 0u) << "Ident 40 read leniently: no such copy";
  }
  for (const bool avant10 : {false, true}) {
    SCOPED_TRACE(avant10 ? "9.x" : "10.x");
    TStandDemandes s(avant10 ? TypeVersion{9, 5, 0, 0} : TypeVersion{10, 5, 0, 0});
    TNetXi* d = s.Descripteur("DEMRESERVATION");
    ASSERT_TRUE(avant10 ? dynamic_cast<TNetDemandeReservationAvant10_0_0*>(d) != nullptr
                        : dynamic_cast<TNetDemandeReservationAvant11_0_0*>(d) != nullptr);
    EXPECT_EQ(LireBlocNDRT(s, "DEMRESERVATION", TeteNDRT(7) + (avant10 ? cDemandeAvant10NDRT : cDemandeAvant11NDRT)),
              QStringList());
    const TypeDemandeReservation r = s.Demande(7);
    EXPECT_EQ(r.GenreDemandeur, TypeDemandeurDemandeReservation::ddrProfesseur);
    EXPECT_EQ(r.NumeroDemandeur, s.Professeur);
    EXPECT_EQ(r.EtatDemande, TypeEtatDemandeReservation::tdrDemandeValidee);
    EXPECT_EQ(r.GenreTraiterPar, TypeDemandeurDemandeReservation::ddrUtilisateur);
    EXPECT_EQ(r.TraiteePar, s.Copie);
    EXPECT_EQ(r.NumeroPeriodeCalendrier, s.Periode) << "rank 2: the period of order 3";
    EXPECT_EQ(r.NumeroCours, s.Cours);
    EXPECT_EQ(r.TransfererPar, s.Copie);
    EXPECT_EQ(r.Effectif, 25u);
  }
}

// The period of an older request: the calendar's period whose order is the
// rank + 1; none when there is none, or when the calendar is unknown
// (lenient: no error). (Two periods of one order cannot exist: the order is
// unique within a calendar.)
TEST(NetTableKS_DemandeReservation, PeriodeDesDemandesAnciennes) {
  const struct {
    const char* Nom;
    uint32_t Calendrier, Rang;
    uint32_t Attendue;  // the Ident of the period, 0 for none
  } cas[] = {
      {"rank 2", 14, 2, 12},          {"rank 0", 14, 0, 21},   {"rank 5: no such order", 14, 5, 0},
      {"unknown calendar", 40, 2, 0}, {"no calendar", 0, 2, 0},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.Nom);
    TStandDemandes s({10, 0, 0, 0});
    TypeNetDemandeReservationAvant11_0_0 e;
    e.Ident = 7;
    e.IdentNumeroDemandeur = 10;
    e.IdentCalendrier = c.Calendrier;
    e.PeriodeCalendrier = c.Rang;
    EXPECT_EQ(LireBlocNDRT(s, "DEMRESERVATION", BlocNDRT(std::vector{e})), QStringList());
    const uint32_t attendue = c.Attendue ? s.Base->XiPeriode()->NumeroDepuisIdent(c.Attendue) : 0u;
    EXPECT_EQ(s.Demande(7).NumeroPeriodeCalendrier, attendue);
  }
}

// An older course history is linked to the request that named it: at once
// when the history was read first, by the converter once the whole file is
// read when it comes after; a history no request names keeps none.
TEST(NetTableKS_DemandeReservation, LienDesHistoriquesAnciens) {
  for (const bool historiquesAvant : {true, false}) {
    SCOPED_TRACE(historiquesAvant ? "histories first" : "histories last");
    TStandDemandes s({12, 0, 1, 0});
    s.NetBase->SetVersions({10, 5, 0, 0}, true);
    ASSERT_NE(s.NetBase->Convertisseurs(), nullptr);
    ASSERT_NE(dynamic_cast<TNetDemandeReservationHistoriqueCoursAvant11_0_0*>(s.Descripteur("DEMRESHISTORIQUECOURS")),
              nullptr);
    // History 5 (named by the request), then 6 (named by none, no place).
    const QString historiques = QStringLiteral("06000000 02000000 41725469") + cHistoriqueAvant11NDRT +
                                QStringLiteral("41725469 06000000 00000000 00000000 00000000 FFFFFFFF");
    if (historiquesAvant) {
      EXPECT_EQ(LireBlocNDRT(s, "DEMRESHISTORIQUECOURS", historiques), QStringList());
    }
    EXPECT_EQ(LireBlocNDRT(s, "DEMRESERVATION", TeteNDRT(7) + cDemandeAvant11NDRT), QStringList());
    if (!historiquesAvant) {
      EXPECT_EQ(LireBlocNDRT(s, "DEMRESHISTORIQUECOURS", historiques), QStringList());
    }
    const uint32_t demande = s.Demandes()->NumeroDepuisIdent(7);
    EXPECT_EQ(s.Historique(5).NumeroDemande, historiquesAvant ? demande : 0u);
    Ptr<IResultat> erreur;
    s.NetBase->Convertisseurs()->TraiterPostLecture(erreur);
    EXPECT_FALSE(erreur);
    const TypeDemandeReservationHistoriqueCours h = s.Historique(5);
    EXPECT_EQ(h.NumeroDemande, demande);
    EXPECT_EQ(h.DureeDemande, 4);
    EXPECT_EQ(h.NumeroTypologie, s.Typologie);
    EXPECT_EQ(h.NumeroMatiere, s.Matiere);
    EXPECT_EQ(h.Place, 10);
    EXPECT_EQ(s.Historique(6).NumeroDemande, 0u);
  }
}

// A request naming no history (0) or a history never read changes nothing.
TEST(NetTableKS_DemandeReservation, HistoriqueAbsent) {
  TStandDemandes s({12, 0, 1, 0});
  s.NetBase->SetVersions({10, 0, 0, 0}, true);
  TypeNetDemandeReservationAvant11_0_0 a, b;
  a.Ident = 7;
  a.IdentNumeroDemandeur = 10;
  a.IdentHistoriqueCours = 40;
  b.Ident = 8;
  b.IdentNumeroDemandeur = 10;
  EXPECT_EQ(LireBlocNDRT(s, "DEMRESERVATION", BlocNDRT(std::vector{a, b})), QStringList());
  Ptr<IResultat> erreur;
  s.NetBase->Convertisseurs()->TraiterPostLecture(erreur);
  EXPECT_FALSE(erreur);
  EXPECT_EQ(s.Historiques()->NombreArticles(), 0);
}

// --- grid conversion -------------------------------------------------------------------------

// A base read from the old grid (2 places an hour, 4 hours a day, Monday to
// Saturday: 8 places a day) into a new one.
struct TStandConversionNDRT {
  TStandDemandes Stand{TypeVersion{12, 0, 1, 0}};
  std::unique_ptr<TGestionConversionGrilleHoraire> Conversion;

  TStandConversionNDRT(int32_t APlacesParHeure, int32_t AHeuresParJour, uint8_t AJours) {
    auto* temps = Stand.Base.Temps();
    temps->FPlacesParHeure = 2;
    temps->FHeuresParJour = 4;
    temps->FJoursOuvres.SetValeur(126);
    Conversion = std::make_unique<TGestionConversionGrilleHoraire>(
        &Stand.NetBase->Gestionnaire(), Stand.Base.Base.get(), APlacesParHeure * AHeuresParJour, AHeuresParJour, AJours);
    Conversion->AffecterDonneesLues();
    Conversion->AffecterDonneesChoisies();
    temps->FPlacesParHeure = APlacesParHeure;
    temps->FHeuresParJour = AHeuresParJour;
    temps->FJoursOuvres.SetValeur(AJours);
    InscrireConversionGrille(Stand.Base.Base.get(), Conversion.get());
  }
  ~TStandConversionNDRT() { RetirerConversionGrille(Stand.Base.Base.get()); }
};

// Both history layouts: the duration rescaled (integer division), the
// place converted; -1 stays -1; a place the new grid cannot hold becomes -1.
TEST(NetTableKS_DemandeReservation, HistoriquesSousConversionDeGrille) {
  const struct {
    const char* Nom;
    int32_t PlacesParHeure, HeuresParJour;
    uint8_t Jours;
    int32_t Place, Duree, PlaceLue, DureeLue;
  } cas[] = {
      {"second day, place 2 in the day", 2, 6, 126, 10, 4, 14, 4},
      {"no place stays none", 2, 6, 126, -1, 4, -1, 4},
      {"Saturday, no Saturday now", 2, 4, 62, 41, 2, -1, 2},
      {"half the places an hour: the duration halved", 1, 4, 126, 8, 3, 4, 1},
      {"too long for the new day", 2, 2, 126, 8, 6, -1, 6},
  };
  for (const auto& c : cas) {
    for (const bool ancien : {false, true}) {
      SCOPED_TRACE(QStringLiteral("%1 %2").arg(QString::fromLatin1(c.Nom), ancien ? "10.x" : "current").toStdString());
      TStandConversionNDRT s(c.PlacesParHeure, c.HeuresParJour, c.Jours);
      if (ancien) {
        s.Stand.NetBase->SetVersions({10, 5, 0, 0}, true);
        TypeNetDemandeReservationHistoriqueCoursAvant11_0_0 e;
        e.Ident = 5;
        e.Place = c.Place;
        e.DureeDemande = c.Duree;
        EXPECT_EQ(LireBlocNDRT(s.Stand, "DEMRESHISTORIQUECOURS", BlocNDRT(std::vector{e})), QStringList());
      } else {
        TypeNetDemandeReservationHistoriqueCours e;
        e.Ident = 5;
        e.Place = c.Place;
        e.DureeDemande = c.Duree;
        EXPECT_EQ(LireBlocNDRT(s.Stand, "DEMRESHISTORIQUECOURS", BlocNDRT(std::vector{e})), QStringList());
      }
      const TypeDemandeReservationHistoriqueCours h = s.Stand.Historique(5);
      EXPECT_EQ(h.Place, c.PlaceLue);
      EXPECT_EQ(h.DureeDemande, c.DureeLue);
    }
  }
}

// --- addressees and first proposed rooms -----------------------------------------------------

// A base below 10.0.1: an addressee user whose group is an addressee of the
// same request is removed once the base is read; the group stays; a user of
// another group, and the same pair on another request without the group, stay.
TEST(NetTableKS_DemandeReservation, DestinatairesCouvertsParLeurGroupe) {
  for (const TypeVersion& version : {TypeVersion{10, 0, 0, 0}, TypeVersion{10, 0, 1, 0}}) {
    const bool ancien = version < TypeVersion{10, 0, 1};
    SCOPED_TRACE(ancien ? "10.0.0" : "10.0.1");
    TStandDemandes s({12, 0, 1, 0});
    s.NetBase->SetVersions(version, true);
    AjouterBrutEssai(s.Demandes(), 7, [&s](TypeDemandeReservation& r) { r.NumeroDemandeur = s.Professeur; });
    AjouterBrutEssai(s.Demandes(), 8, [&s](TypeDemandeReservation& r) { r.NumeroDemandeur = s.Professeur; });
    const auto ligne = [](uint32_t AIdent, uint32_t ADemande, TypeGenreAdministre AGenre, uint32_t AAdministre) {
      TypeNetRelationDemandeReservationDestinataire d;
      d.Ident = AIdent;
      d.IdentDemandeReservation = ADemande;
      d.NetDestinataire = {AGenre, AAdministre};
      return d;
    };
    const auto user = TypeGenreAdministre::User;
    const auto grp = TypeGenreAdministre::Grp;
    EXPECT_EQ(LireBlocNDRT(s, "DEMRESERVATIONDESTINATAIRE",
                           BlocNDRT(std::vector{ligne(1, 7, user, 9), ligne(2, 7, grp, 13), ligne(3, 7, user, 20),
                                                ligne(4, 8, user, 9)})),
              QStringList());
    if (TDictionnaireConvertisseurs* convertisseurs = s.NetBase->Convertisseurs()) {
      EXPECT_EQ(convertisseurs->ContainsKey(QStringLiteral("ConvDroitAccesDemandeReservationAvant10_0_1")), ancien);
      Ptr<IResultat> erreur;
      convertisseurs->TraiterPostLecture(erreur);
      EXPECT_FALSE(erreur);
    }
    TXiRelationDemandeReservationDestinataire* table = s.Base->XiRelationDemandeReservationDestinataire();
    EXPECT_EQ(table->NumeroDepuisIdent(1) == 0, ancien);
    EXPECT_NE(table->NumeroDepuisIdent(2), 0u);
    EXPECT_NE(table->NumeroDepuisIdent(3), 0u);
    EXPECT_NE(table->NumeroDepuisIdent(4), 0u);
  }
}

// A first proposed room is written with an empty week set whatever the
// bytes read held; its state is kept.
TEST(NetTableKS_DemandeReservation, SalleInitialeSansSemaines) {
  TStandDemandes s({12, 0, 1, 0});
  AjouterBrutEssai(s.Demandes(), 7, [&s](TypeDemandeReservation& r) { r.NumeroDemandeur = s.Professeur; });
  const QString lu = TeteNDRT(4) + QStringLiteral("04000000 07000000 0A000000 FFFF000000000000 01");
  EXPECT_EQ(LireBlocNDRT(s, "DEMRESERVATIONRESSOURCE", lu), QStringList());
  EXPECT_EQ(essai::EcrireBlocEssai(s, "DEMRESERVATIONRESSOURCE"),
            essai::HexaEssai(TeteNDRT(4) + QStringLiteral("04000000 07000000 0A000000 0000000000000000 01")));
}

// The descriptor of each data version: the older layouts and their thresholds.
TEST(NetTableKS_DemandeReservation, DescripteurSelonLaVersion) {
  const struct {
    TypeVersion Version;
    bool Demande10, Demande11, Demande12, Historique11, Historique, Relations;
  } cas[] = {
      {{8, 0, 0, 0}, true, false, false, false, false, true},
      {{9, 0, 0, 0}, true, false, false, true, true, true},
      {{10, 0, 0, 0}, false, true, false, true, true, true},
      {{11, 0, 0, 0}, false, false, true, false, true, true},
      {{12, 0, 0, 0}, false, false, false, false, true, true},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.Version.EnChaine(QStringLiteral("."), 0).toStdString());
    TStandDemandes s(c.Version);
    TNetXi* demande = s.Descripteur("DEMRESERVATION");
    ASSERT_NE(demande, nullptr);
    EXPECT_EQ(dynamic_cast<TNetDemandeReservationAvant10_0_0*>(demande) != nullptr, c.Demande10);
    EXPECT_EQ(dynamic_cast<TNetDemandeReservationAvant11_0_0*>(demande) != nullptr, c.Demande11);
    EXPECT_EQ(dynamic_cast<TNetDemandeReservationAvant12_0_0*>(demande) != nullptr, c.Demande12);
    TNetXi* historique = s.Descripteur("DEMRESHISTORIQUECOURS");
    EXPECT_EQ(historique != nullptr, c.Historique);
    EXPECT_EQ(dynamic_cast<TNetDemandeReservationHistoriqueCoursAvant11_0_0*>(historique) != nullptr, c.Historique11);
    EXPECT_EQ(s.Descripteur("RELATIONDEMANDERESERVATIONRELATIONCOURS") != nullptr, c.Historique);
    EXPECT_EQ(s.Descripteur("DEMRESERVATIONFAMILLE") != nullptr, c.Relations);
  }
}

// --- whole older files -----------------------------------------------------------------------

// A planning base file of the earlier format of data version AVersion,
// written byte by byte: one request of that version's layout (below 11.0.0
// naming course history 5), the course histories 5 and 6 of that version's
// layout (from 11.0.0 history 5 names request 7 itself), before or after the
// requests, and one absence of that version's layout.
QByteArray FichierDemandesNDRT(const TypeVersion& AVersion, bool AHistoriquesAvant) {
  const auto octets = [](const QString& AHexa) { return QByteArray::fromHex(essai::HexaEssai(AHexa).toLatin1()); };
  const bool avant10 = AVersion < TypeVersion{10, 0, 0};
  const bool avant11 = AVersion < TypeVersion{11, 0, 0};
  const bool avant12 = AVersion < TypeVersion{12, 0, 0};
  essai::TOctetsAncienFormatKS historiques;
  historiques.Entier(6).Entier(2);
  historiques.Entier(MarqueurArticleEcrit).o.append(octets(avant11 ? cHistoriqueAvant11NDRT : cHistoriqueNDRT));
  historiques.Entier(MarqueurArticleEcrit).Entier(6);
  if (!avant11) historiques.Entier(0);
  historiques.Entier(2).Entier(0).Entier(0).Entier(0xFFFFFFFF);
  essai::TOctetsAncienFormatKS demandes;
  demandes.Entier(7).Entier(1).Entier(MarqueurArticleEcrit);
  demandes.o.append(octets(avant10   ? cDemandeAvant10NDRT
                           : avant11 ? cDemandeAvant11NDRT
                           : avant12 ? cDemandeAvant12NDRT
                                     : cDemandeNDRT));
  // An absence: week 3 place 2 to week 4 place 5, settled, of student 30
  // (not in the file), no letter, no text message.
  essai::TOctetsAncienFormatKS absences;
  absences.Entier(7).Entier(1).Entier(MarqueurArticleEcrit);
  absences.Entier(7).Entier(3).Entier(2).Entier(4).Entier(5).Entier(30).o.append(char(1));
  const int references = avant10 ? 4 : avant12 ? 5 : 8;  // reason, letters, text messages
  for (int i = 0; i < references; ++i) absences.Entier(0);
  absences.Entier(2).Entier(1);

  essai::TOctetsAncienFormatKS f;
  f.Mot(3342).o.append(char(1)).append(char(3));
  f.Entier(4).Entier(4);
  for (int i = 0; i < 4; ++i) f.Entier(i < int(AVersion.Numeros.size()) ? AVersion.Numeros[std::size_t(i)] : 0);
  f.Entier(5).Entier(0x10);  // the base's head: five data items, its flags
  const QByteArray identifiant("{5B0E3C21-7A4D-4E8F-9C61-3D2A1B0F4E57}");
  f.o.append(char(identifiant.size())).append(identifiant).append(char(0));
  f.Texte("PARAM").Entier(0);
  f.Donnee("PARAMBASE", "TNetDonneeParametresBaseKS", {});
  f.Donnee(".ABE", "TNetAbsenceEleve", absences.o);
  if (AHistoriquesAvant) f.Donnee("DEMRESHISTORIQUECOURS", "TNetDemandeReservationHistoriqueCours", historiques.o);
  f.Donnee("DEMRESERVATION", "TNetDemandeReservation", demandes.o);
  if (!AHistoriquesAvant) f.Donnee("DEMRESHISTORIQUECOURS", "TNetDemandeReservationHistoriqueCours", historiques.o);
  f.Donnee("NOTIFICATIONS", "TNetDonneeNotification", {});
  return f.o;
}

// A whole file of each older version read by the product's reader: below
// 11.0.0 with the course histories before and after the requests (the
// history named by the request gets it either way, the other none); from
// 11.0.0 in the registration order (the history names its request). The
// absence of each layout is read too.
TEST(NetTableKS_DemandeReservation, FichiersAnciensLusEntiers) {
  QTemporaryDir dossier;
  const struct {
    const char* Nom;
    TypeVersion Version;
    TypeEtatDemandeReservation Etat;
  } versions[] = {{"9.5", {9, 5, 0, 0}, TypeEtatDemandeReservation::tdrDemandeValidee},
                  {"10.5", {10, 5, 0, 0}, TypeEtatDemandeReservation::tdrDemandeValidee},
                  {"11.5", {11, 5, 0, 0}, TypeEtatDemandeReservation::tdrDemandeAnnulee},
                  {"12.0.0", {12, 0, 0, 0}, TypeEtatDemandeReservation::tdrDemandeValidee}};
  for (const auto& v : versions) {
    for (const bool historiquesAvant : {true, false}) {
      if (historiquesAvant && !(v.Version < TypeVersion{11, 0, 0})) continue;
      SCOPED_TRACE(QStringLiteral("%1 %2")
                       .arg(QString::fromLatin1(v.Nom), historiquesAvant ? "histories first" : "histories last")
                       .toStdString());
      const QString chemin =
          dossier.filePath(QStringLiteral("%1-%2.kal").arg(QString::fromLatin1(v.Nom)).arg(int(historiquesAvant)));
      {
        QFile f(chemin);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(FichierDemandesNDRT(v.Version, historiquesAvant));
      }
      essai::TStandNetBaseKS stand(true, TypeVersion{12, 0, 0, 1});
      Ptr<IResultat> erreur;
      try {
        stand.NetBase->LireBaseDepuisFichiers(chemin, {}, erreur, nullptr, nullptr, nullptr);
      } catch (EResultat& e) {
        FAIL() << MessageResultatComplet(e.GetResultat().get(), true, QStringLiteral(" / ")).toStdString();
      }
      ASSERT_TRUE(stand.NetBase->EstChargee());
      TXiDemandeReservation* demandes = stand.Base->XiDemandeReservation();
      TXiDemandeReservationHistoriqueCours* historiques = stand.Base->XiDemandeReservationHistoriqueCours();
      const uint32_t demande = demandes->NumeroDepuisIdent(7);
      ASSERT_NE(demande, 0u);
      ASSERT_NE(historiques->NumeroDepuisIdent(5), 0u);
      ASSERT_NE(historiques->NumeroDepuisIdent(6), 0u);
      EXPECT_EQ(historiques->Lire(historiques->NumeroDepuisIdent(5)).NumeroDemande, demande);
      EXPECT_EQ(historiques->Lire(historiques->NumeroDepuisIdent(6)).NumeroDemande, 0u);
      EXPECT_EQ(historiques->Lire(historiques->NumeroDepuisIdent(6)).Place, -1);
      EXPECT_EQ(demandes->Lire(demande).EtatDemande, v.Etat);
      TXiAbsenceEleve* absences = stand.Base->XiAbsenceEleve();
      const uint32_t absence = absences->NumeroDepuisIdent(7);
      ASSERT_NE(absence, 0u);
      EXPECT_EQ(absences->Lire(absence).PlaceFin, 5);
      EXPECT_EQ(absences->Lire(absence).CompteurSMSEnvoyes, 1);
      EXPECT_TRUE(bool(absences->Lire(absence).Reglee));
    }
  }
}

// --- SQL -------------------------------------------------------------------------------------

QString DeclarationNDRT(TNetXi* ADescripteur) {
  return essai::DeclarationTableSQLEssai(
      ADescripteur, {"TXiSite", "TXiCours", "TXiCopieUtilisateur", "TXiCopieGroupeUtilisateur", "TXiPeriode",
                     "TXiDemandeReservation", "TXiDemandeReservationHistoriqueCours", "TXiTypologieCours",
                     "TXiMatiere", "TXiRessource", "TXiRelationCours", "TXiSousFamille"});
}

TEST(NetTableKS_DemandeReservation, DeclarationsSQL) {
  TStandDemandes s({12, 0, 1, 0});
  EXPECT_EQ(DeclarationNDRT(s.Descripteur("DEMRESERVATION")),
            "TABLE KAL_DEMANDERESERVATION\n"
            "IDENT INTEGER NOT NULL\nGENREDEMANDEUR VARCHAR (50)\nIDENTRESSOURCEDEMANDEUR INTEGER NOT NULL\n"
            "DOMAINEDEMANDE VARCHAR (160)\nEFFECTIF INTEGER\nIDENTSITE INTEGER\nIDENTPERIODECALENDRIER INTEGER\n"
            "ETATLORSDEMANDE VARCHAR (50)\nDATEDEMANDE DATETIME\nETATDEMANDE VARCHAR (50)\nDATEREPONSE DATETIME\n"
            "GENRETRANSFERERPAR VARCHAR (50)\nIDENTTRAITEEPAR INTEGER\nIDENTCOURS INTEGER\n"
            "COMMENTAIREDEMANDEUR VARCHAR (255)\nMOTIFTRANSFERT VARCHAR (255)\nIDENTTRANSFERERPAR INTEGER\n"
            "PK PK_KAL_DEMANDERESERVATION (IDENT)\n"
            "FK FK_DEMANDERESERVATIONSITE (IDENTSITE) T_Site\n"
            "FK FK_DEMANDERESERVATIONCOURS (IDENTCOURS) T_Cours\n"
            "FK FK_DEMANDERESERVTRAITEEPAR (IDENTTRAITEEPAR) T_CopieUtilisateur\n"
            "FK FK_DEMANDERESERVTRANSFERPAR (IDENTTRANSFERERPAR) T_CopieUtilisateur\n"
            "FK FK_DEMANDERESERVPERIODE (IDENTPERIODECALENDRIER) T_Periode");
  EXPECT_EQ(DeclarationNDRT(s.Descripteur("DEMRESHISTORIQUECOURS")),
            "TABLE KAL_DEMANDERESERVATIONHISCOURS\n"
            "IDENT INTEGER NOT NULL\nIDENTDEMANDE INTEGER\nDUREEDEMANDE INTEGER\nIDENTTYPOLOGIE INTEGER\n"
            "IDENTMATIERE INTEGER\nPLACE INTEGER\n"
            "PK PK_KAL_DEMANDERESERVATIONHIS (IDENT)\n"
            "FK FK_DEMANDEHISTORIQUEDEMA (IDENTDEMANDE) T_DemandeReservation\n"
            "FK FK_DEMANDEHISTORIQUETYPO (IDENTTYPOLOGIE) T_TypologieCours\n"
            "FK FK_DEMANDEHISTORIQUEMATIERE (IDENTMATIERE) T_Matiere");
  EXPECT_EQ(DeclarationNDRT(s.Descripteur("DEMRESERVATIONDESTINATAIRE")),
            "TABLE KAL_REL_DEMANDERESDESTIN\n"
            "IDENT INTEGER NOT NULL\nIDENTDEMANDERESERVATION INTEGER NOT NULL\n"
            "GENREDESTINATAIRE VARCHAR (25) NOT NULL\nIDENTUTILISATEUR INTEGER\nIDENTGROUPE INTEGER\n"
            "PK PK_KAL_DEMANDERESDESTIN (IDENT)\n"
            "FK FK_DEMANDERESDESTINDEMANDERES (IDENTDEMANDERESERVATION) T_DemandeReservation\n"
            "FK FK_DEMANDERESDESTIN_USER (IDENTUTILISATEUR) T_CopieUtilisateur\n"
            "FK FK_DEMANDERESDESTIN_GRPUSER (IDENTGROUPE) T_CopieGroupeUtilisateur");
  EXPECT_EQ(DeclarationNDRT(s.Descripteur("RELATIONDEMANDERESERVATIONHISTORIQUECOURSRESSOURCE")),
            "TABLE KAL_REL_DEMANDERESHISTCOURSRES\n"
            "IDENT INTEGER NOT NULL\nIDENTDEMANDERESHISTOCOURS INTEGER NOT NULL\nIDENTRESSOURCE INTEGER NOT NULL\n"
            "DOMAINERESSOURCE VARCHAR (160)\n"
            "PK PK_KAL_REL_DEMRESHISTO (IDENT)\n"
            "FK FK_REL_DEMRESHISTOHISTO (IDENTDEMANDERESHISTOCOURS) T_DemandeReservationHistoriqueCours\n"
            "FK FK_REL_DEMRESHISTORESS (IDENTRESSOURCE) T_Ressource");
  EXPECT_EQ(DeclarationNDRT(s.Descripteur("RELATIONDEMANDERESERVATIONRELATIONCOURS")),
            "TABLE KAL_REL_DEMRESERVRELCOURS\n"
            "IDENT INTEGER NOT NULL\nIDENTDEMANDERESERVATION INTEGER NOT NULL\nIDENTRELATIONCOURS INTEGER NOT NULL\n"
            "PK PK_KALREL_DEMRESRELCOURS (IDENT)\n"
            "FK FK_REL_DEMRESDEMANDE (IDENTDEMANDERESERVATION) T_DemandeReservation\n"
            "FK FK_REL_DEMRESRELATIONCOURS (IDENTRELATIONCOURS) T_RelationCours");
  EXPECT_EQ(DeclarationNDRT(s.Descripteur("DEMRESERVATIONRESSOURCE")),
            "TABLE KAL_REL_DEMANDERESSALLEINITIAL\n"
            "IDENT INTEGER NOT NULL\nIDENTDEMANDERESERVATION INTEGER NOT NULL\nIDENTRESSOURCE INTEGER NOT NULL\n"
            "ETATRESSOURCEDEMANDE VARCHAR (50)\n"
            "PK PK_KAL_DEMANDERESERVATIONRESS (IDENT)\n"
            "FK FK_DEMANDERESRESSEDEMANDERES (IDENTDEMANDERESERVATION) T_DemandeReservation\n"
            "FK FK_DEMANDERESERVATIONRESSRESS (IDENTRESSOURCE) T_Ressource");
  EXPECT_EQ(DeclarationNDRT(s.Descripteur("DEMRESERVATIONFAMILLE")),
            "TABLE KAL_REL_DEMANDERESSOUSFAMILLE\n"
            "IDENT INTEGER NOT NULL\nIDENTDEMANDERESERVATION INTEGER NOT NULL\nIDENTSOUSFAMILLE INTEGER NOT NULL\n"
            "PK PK_KAL_DEMRESFAMILLE (IDENT)\n"
            "INDEX IX_KAL_DEMRESFAMILLE UNIQUE (IDENTDEMANDERESERVATION, IDENTSOUSFAMILLE)\n"
            "FK FK_DEMRESFAMILLEDEMRES (IDENTDEMANDERESERVATION) T_DemandeReservation\n"
            "FK FK_DEMRESFAMILLESOUSFAMILLE (IDENTSOUSFAMILLE) T_SousFamille");
}

// The values of a request's columns: the kinds as their value names, the
// headcount and every reference from the stored record; an addressee's Ident
// in the column of its kind.
TEST(NetTableKS_DemandeReservation, ValeursSQL) {
  TStandDemandes s({12, 0, 1, 0});
  const uint32_t demande = AjouterBrutEssai(s.Demandes(), 7, [&s](TypeDemandeReservation& r) { r = DemandeNDRT(s); });
  AjouterBrutEssai(s.Historiques(), 5, [&](TypeDemandeReservationHistoriqueCours& r) {
    r.NumeroDemande = demande;
    r.DureeDemande = 4;
    r.Place = -1;
  });
  const QStringList lignes = essai::LignesSQL(s.Descripteur("DEMRESERVATION"));
  ASSERT_EQ(lignes.size(), 1);
  TStructureChampDate date(QStringLiteral("D"));
  date.SetValeur(1.0);
  TStructureChampDate reponse(QStringLiteral("R"));
  reponse.SetValeur(2.0);
  TStructureChampDomaine semaines(QStringLiteral("S"));
  semaines.SetValeur(TypeDomaine::DepuisValeur(0x6));
  EXPECT_EQ(lignes[0], QStringLiteral("7, 'ddrUtilisateur', 9, %1, 25, 11, 12, 'eld_Problemes', %2, "
                                      "'tdrDemandeValidee', %3, 'ddrProfesseur', 10, 15, 'Co', 'Mt', 9")
                           .arg(semaines.GetValeur(), date.GetValeur(), reponse.GetValeur()));
  EXPECT_EQ(essai::LignesSQL(s.Descripteur("DEMRESHISTORIQUECOURS")), QStringList{"5, 7, 4, NULL, NULL, -1"});
  AjouterBrutEssai(s.Base->XiRelationDemandeReservationDestinataire(), 1,
                   [&](TypeRelationDemandeReservationDestinataire& r) {
                     r.NumeroDemandeReservation = demande;
                     r.Destinataire = {TypeGenreAdministre::Grp, s.Groupe};
                   });
  EXPECT_EQ(essai::LignesSQL(s.Descripteur("DEMRESERVATIONDESTINATAIRE")),
            QStringList{"1, 7, 'Groupe utilisateur', NULL, 13"});
  AjouterBrutEssai(s.Base->XiRelationDemandeReservationSalleInitiale(), 4,
                   [&](TypeRelationDemandeReservationSalleInitiale& r) {
                     r.NumeroDemandeReservation = demande;
                     r.NumeroRessource = s.Professeur;
                     r.EtatRessourceDemande = TypeEtatRessourceDemande::erd_InitialProblemes;
                   });
  EXPECT_EQ(essai::LignesSQL(s.Descripteur("DEMRESERVATIONRESSOURCE")),
            QStringList{"4, 7, 10, 'erd_InitialProblemes'"});
}

}  // namespace demande_reservation_stockee_test
}  // namespace ks
