// The parameter blocks of a planning base and its parameter section: every
// layout checked against bytes written by hand from the layout.
#include <gtest/gtest.h>

#include <QByteArray>
#include <array>
#include <cstring>
#include <functional>

#include "core/testing/FormateursTest.h"
#include "database/resultats/ResultatsNetBase.h"
#include "model/conteneurs/RessourcesEx.h"
#include "model/parametres/ParametresKS_ArchivageSauvegarde.h"
#include "model/parametres/ParametresKS_Exports.h"
#include "model/parametres/ParametresKS_Imports.h"
#include "model/parametres/ParametresKS_NotationStatut.h"
#include "model/parametres/ParametresKS_ProprietesTraduction.h"
#include "model/stockage/ConversionGrilleHoraire.h"
#include "model/stockage/NetParametresKS.h"
#include "model/stockage/ImagesJPEG.h"
#include "model/tables/TableKS_ModificationTraduction.h"
#include "model/testing/StockageEssai.h"
#include "model/testing/NetParametresKSEssai.h"

namespace ks {
namespace {

using essai::TStandParametresNetBaseKS;
using P = TypeParametresKS;

// Bytes written by hand: hexadecimal pairs, texts (count then UTF-8), doubles.
struct OctetsNPKTest {
  // The bytes gathered so far. Tests also append to it directly when a single byte is needed,
  // since the helpers write hexadecimal literals, Integers, doubles, zeros or texts.
  QByteArray o;
  // QByteArray::fromHex skips characters that are not hexadecimal digits, so the spaces in the
  // literals only separate the fields for the reader: "01 08000000" gives five bytes.
  OctetsNPKTest& H(const char* AHexa) {
    o.append(QByteArray::fromHex(AHexa));
    return *this;
  }
  // The count is of UTF-8 bytes, not of characters: "Séance" has six characters but is written as
  // count 7, because its accented letter takes two bytes.
  OctetsNPKTest& T(const QString& ATexte) {
    const QByteArray utf8 = ATexte.toUtf8();
    I(int32_t(utf8.size()));
    o.append(utf8);
    return *this;
  }
  // Lowest byte first, whatever the host's order. The value goes through uint32_t so that a
  // negative one gives its two's complement bytes: -1 becomes FF FF FF FF, -25 becomes E7 FF FF
  // FF.
  OctetsNPKTest& I(int32_t n) {
    for (int i = 0; i < 4; ++i) o.append(char((uint32_t(n) >> (8 * i)) & 0xFF));
    return *this;
  }
  // The bits are copied in the host's own order, which on a little-endian machine is the order of
  // the hexadecimal literals: 0.5 gives 00 00 00 00 00 00 E0 3F.
  OctetsNPKTest& D(double d) {
    char b[8];
    std::memcpy(b, &d, 8);
    o.append(b, 8);
    return *this;
  }
  // Zero bytes stand for whatever field has that width: Z(8) is used for a date, a week set or
  // eight flags.
  OctetsNPKTest& Z(int n) {
    o.append(QByteArray(n, '\0'));
    return *this;
  }
  // A short string of 6 places (length, 6 UTF-16 places) as older labels store it.
  OctetsNPKTest& C6(const char* ATexte) {
    // Gives 14 bytes in all: 2 for the length, then 6 places of 2. "8h" becomes 02 00, 38 00, 68
    // 00 and four empty places. The length is written as given, so the text must have at most 6
    // characters, and plain ASCII ones, as each char fills the low byte of its place.
    const QByteArray t(ATexte);
    o.append(char(t.size())).append('\0');
    for (int i = 0; i < 6; ++i) o.append(i < t.size() ? t[i] : '\0').append('\0');
    return *this;
  }
  // The marker that separates parts of the section and stands inside "PROPRIETES". A reader that
  // has lost its place meets other bytes here.
  OctetsNPKTest& Canary() { return H("ABCDEFFF"); }
};
// Starts a chain of calls. The helpers return a reference to this temporary, so the bytes must be
// copied out (".o", or a new OctetsNPKTest) within the same statement.
OctetsNPKTest ONPK() { return {}; }

// Comparisons go through this text so that a failed one prints the bytes in pairs, in the form of
// the literals.
QString HexaNPK(const QByteArray& AOctets) { return AOctets.toHex(' ').toUpper(); }

const auto cDebutNPK = TypePositionPlage::H_Debut;
const auto cFinNPK = TypePositionPlage::H_Fin;

// The grid of one hour of two places, for short label blocks.
void GrilleCourteNPK(TStandParametresNetBaseKS& s) {
  // With this grid "LIBH" holds 2 x 2 = 4 labels and "LIBS" one, instead of 40 and 10 for 20
  // places and 10 hours. It has to be set before labels are set, written or read, because the
  // number of labels comes from the grid and not from the block.
  s.Cote.Temps()->SetPlacesParJour(2);
  s.Cote.Temps()->SetHeuresParJour(1);
}

// One block layout: Regler puts known values in the sets of a new stand, and Octets is what the
// block must then be, byte for byte, in the current layout.
struct CasDispositionNPK {
  const char* Nom;
  P Parametres;
  std::function<void(TStandParametresNetBaseKS&)> Regler;
  QByteArray Octets;
};

// The values are chosen to be told apart in the bytes: neighbouring flags often alternate and most
// numbers differ within a block, so that many swaps of two fields would change the expected bytes.
std::vector<CasDispositionNPK> CasDispositionsNPK() {
  std::vector<CasDispositionNPK> cas;
  // 45362.0 is the double 40E6264000000000, seen here lowest byte first. The lock domain 6 fills
  // eight bytes, the working days 62 (3E) four, and the grid closes the block: 20 places (14), 10
  // hours (0A).
  cas.push_back({"TPS", P::pkTemps,
                 [](TStandParametresNetBaseKS& s) {
                   TParametresTemps* t = s.Cote.Temps();
                   t->SetPremiereDate(TDateTime(45362.0));
                   t->SetDomaineVerrouillage(TypeDomaine::DepuisValeur(6));
                   t->SetClotureAutomatique(true);
                   t->JoursOuvres().SetValeur(62);
                   t->SetDateMajSMS(TDateTime(0.5));
                   t->SetPlacesParJour(20);
                   t->SetHeuresParJour(10);
                 },
                 ONPK().T("TPS").H("000000004026E640 0600000000000000 01 3E000000 000000000000E03F 14000000 0A000000").o});
  // The places of the day are Integers of four bytes, but a break's place is a single byte: the
  // break at place 14 is "01 0E". The resource kinds go as their cardinal, 47 (2F).
  cas.push_back({"DP", P::pkDemiPension,
                 [](TStandParametresNetBaseKS& s) {
                   TParametresDemiPension* d = s.Cote.DemiPension();
                   d->SetActivation(true);
                   d->SetDebut(8);
                   d->SetFin(12);
                   d->SetDuree(2);
                   d->SetGenresRessources(TMethodesGenresRessources::CardinalEnGenresRessourcesEx(47));
                   d->SetRegroupementAutourDP(false);
                   d->SetEspacementMinimumProfesseur(1);
                   d->SetEspacementMinimumClasse(2);
                   d->SetPlaceDemiJournee(9);
                   const std::pair<bool, int32_t> pauses[] = {{true, 5}, {false, 0}, {true, 14}, {false, 0}};
                   // The set numbers its breaks from 1, the array from 0. An inactive break still
                   // takes its two bytes.
                   for (int i = 0; i < 4; ++i) {
                     d->SetPauseActive(i + 1, pauses[i].first);
                     d->SetPausePlace(i + 1, pauses[i].second);
                   }
                 },
                 ONPK()
                     .T("DP")
                     .H("01 08000000 0C000000 02000000 2F000000 00 01000000 02000000 09000000 01 05 00 00 01 0E 00 00")
                     .o});
  // Here, unlike in "DP", the position of a pause is a full Integer: pause 3 at 16 is "01
  // 10000000". An inactive pause keeps its five bytes, so the two maxima always start at the same
  // distance.
  cas.push_back({"SIT", P::pkSite,
                 [](TStandParametresNetBaseKS& s) {
                   TParametresSite* p = s.Cote.Site();
                   p->SetGenreActivation(TypeGenreActivation::SurPauses);
                   p->SetActivationPause(TypeGenrePauseSite::gpsPause1, true);
                   p->SetPositionPause(TypeGenrePauseSite::gpsPause1, 4);
                   p->SetActivationPause(TypeGenrePauseSite::gpsPause2, false);
                   p->SetPositionPause(TypeGenrePauseSite::gpsPause2, 0);
                   p->SetActivationPause(TypeGenrePauseSite::gpsPause3, true);
                   p->SetPositionPause(TypeGenrePauseSite::gpsPause3, 16);
                   p->SetMaxChangements(TypeGenreRessourceSite::grsProfesseur, 3);
                   p->SetMaxChangements(TypeGenreRessourceSite::grsEleve, 1);
                 },
                 ONPK().T("SIT").H("02000000 01 04000000 00 00000000 01 10000000 03000000 01000000").o});
  // The stand is of the current version, so the durations are minutes on both sides and nothing is
  // converted: 90 is written as 5A, 120 as 78.
  cas.push_back({"STPR", P::pkStatutProfesseur,
                 [](TStandParametresNetBaseKS& s) {
                   auto* p = s.Jeu<IParametresStatutProfesseurRW>(P::pkStatutProfesseur);
                   p->SetAncienApportParDefautProfesseur(60);
                   p->SetNbMoisParDefaut(10);
                   p->SetT3MinParDefaut(30);
                   p->SetCycleT1(3);
                   p->SetSeuilHSS(90);
                   p->SetMaxHSS(120);
                   p->SetSeuilHSA(45);
                   p->SetMaxHSA(60);
                 },
                 ONPK().T("STPR").H("3C000000 0A000000 1E000000 03000000 5A000000 78000000 2D000000 3C000000").o});
  // After the 30 days (1E) come the two reserved Integers, 0 in a new base. The first 01 after
  // "33" is the flag that is written as 1 whatever the set holds; only the second 01 is
  // GestionDesStages. 2048 is 0x800, hence 00080000.
  cas.push_back({"CFG", P::pkConfiguration,
                 [](TStandParametresNetBaseKS& s) {
                   TParametresConfiguration* c = s.Cote.Configuration();
                   c->SetLienSelonElevesAutresClasses(true);
                   c->SetModulesEtCursusActives(false);
                   c->SetSuiviModificationPageHTML(true);
                   c->SetCFAActive(false);
                   c->SetNomFichierHTML("a.htm");
                   c->SetGestionParEleves(true);
                   c->SetGestionEffectif(false);
                   c->SetConserverTrace(true);
                   c->SetJoursConservationJournaux(30);
                   c->SetIndicatifSMSDefaut("33");
                   c->SetGestionDesStages(true);
                   c->SetDeviseCoutHoraire(TypeDevise::DCH_Dollar);
                   c->SetGenreLibelleGrille(TypeGenreLibelleGrille::glg_Sequence);
                   c->SetTailleMaximalePieceJointe(2048);
                 },
                 ONPK()
                     .T("CFG")
                     .H("01 00 01 00")
                     .T("a.htm")
                     .H("01 00 01 1E000000 00000000 00000000")
                     .T("33")
                     .H("01 01 01000000 01000000 00080000")
                     .o});
  // The seven flags alternate from 1 to 1, so one byte too many or too few among them shifts the
  // pattern and also breaks the count of the text that follows.
  cas.push_back({"Notation", P::pkNotation,
                 [](TStandParametresNetBaseKS& s) {
                   auto* p = s.Jeu<IParametresNotationRW>(P::pkNotation);
                   p->SetBaremeNotation(20);
                   p->SetProfService(true);
                   p->SetMoyenneMatiere(false);
                   p->SetAvecSousService(true);
                   p->SetMoyenneSousService(false);
                   p->SetAppreciationSousService(true);
                   p->SetProfSousService(false);
                   p->SetMatiereSousService(true);
                   p->SetHintRattrapage("R");
                 },
                 ONPK().T("Notation").H("14000000 01 00 01 00 01 00 01").T("R").o});
  // 45000.5 is the double 40E5F91000000000. The marker comes straight after this date, before the
  // first field of variable length.
  cas.push_back({"PROPRIETES", P::pkProprietes,
                 [](TStandParametresNetBaseKS& s) {
                   auto* p = s.Jeu<IParametresProprietesRW>(P::pkProprietes);
                   p->SetDateDerniereModification(TDateTime(45000.5));
                   p->SetCarteIdentite("K");
                   p->SetVersionHebergee(true);
                   p->SetOptionsVS(TMethodesOptionsVS::CardinalEnEnsemble(2));
                   p->SetVerificationBaseNecessaire(false);
                 },
                 ONPK().T("PROPRIETES").H("0000000010F9E540").Canary().T("K").H("01 02000000 00").o});
  // An empty list still writes its count of 0: the reader takes four lists in a fixed order and
  // has nothing else to tell them apart.
  cas.push_back({"INDISPO", P::pkIndispoParDefaut,
                 [](TStandParametresNetBaseKS& s) {
                   auto* p = s.Cote.IndispoParDefaut();
                   p->SetIndispoParDefautProfesseur({1, 2});
                   p->SetVoeuParDefautProfesseur({});
                   p->SetIndispoParDefautClasse({5});
                   p->SetVoeuParDefautClasse({});
                 },
                 ONPK().T("INDISPO").H("02000000 01000000 02000000 00000000 01000000 05000000 00000000").o});
  // In the current layout the block is its name and one byte. The pairs of texts belong to older
  // files and are never written back here.
  cas.push_back({"ModifTraduction", P::pkModificationTraduction,
                 [](TStandParametresNetBaseKS& s) {
                   s.Jeu<IParametresModificationTraductionRW>(P::pkModificationTraduction)->SetAvecRemplacement(false);
                 },
                 ONPK().T("ModifTraduction").H("00").o});
  cas.push_back({"LIBH", P::pkLibelleHeure,
                 [](TStandParametresNetBaseKS& s) {
                   // The grid comes first: places 0 and 1 are the whole day of this case.
                   GrilleCourteNPK(s);
                   TParametresLibelleHeure* l = s.Cote.LibelleHeure();
                   // Gives the same screen and print values to both displays, so (true, false)
                   // must appear as 01 00 01 00: the order is screen then print for the first
                   // display, then the same for the second.
                   const auto regler = [l](TypePositionPlage APosition, int32_t APlace, const char* ATexte,
                                           bool AEcran, bool AImpression) {
                     l->SetHoraire(APosition, APlace, ATexte);
                     l->SetVisibleEcranZol(APosition, APlace, AEcran);
                     l->SetVisibleImpressionZol(APosition, APlace, AImpression);
                     l->SetVisibleEcranPlanning(APosition, APlace, AEcran);
                     l->SetVisibleImpressionPlanning(APosition, APlace, AImpression);
                   };
                   regler(cDebutNPK, 0, "8h", true, true);
                   regler(cFinNPK, 0, "8h30", true, false);
                   regler(cDebutNPK, 1, "8h30", true, false);
                   regler(cFinNPK, 1, "9h", true, true);
                 },
                 ONPK()
                     .T("LIBH")
                     .T("8h").H("01010101")
                     .T("8h30").H("01000100")
                     .T("8h30").H("01000100")
                     .T("9h").H("01010101")
                     .o});
  // One hour gives one label. The four flags are set one by one here, so that the two displays
  // differ: 01 00 for the first, 00 01 for the second.
  cas.push_back({"LIBS", P::pkLibelleSequence,
                 [](TStandParametresNetBaseKS& s) {
                   GrilleCourteNPK(s);
                   TParametresLibelleSequence* l = s.Cote.LibelleSequence();
                   l->SetHoraire(0, "H1");
                   l->SetVisibleEcranZol(0, true);
                   l->SetVisibleImpressionZol(0, false);
                   l->SetVisibleEcranPlanning(0, false);
                   l->SetVisibleImpressionPlanning(0, true);
                 },
                 ONPK().T("LIBS").T("H1").H("01000001").o});
  return cas;
}

// Goes both ways for each case: known values to expected bytes, then the expected bytes into
// another new stand and out again. The second way would miss two mistakes that cancel each other,
// which is why the first compares with bytes written by hand.
TEST(NetParametresKS, ChaqueBlocAUneDispositionPropreEcriteEtRelue) {
  for (const CasDispositionNPK& c : CasDispositionsNPK()) {
    SCOPED_TRACE(c.Nom);
    TStandParametresNetBaseKS ecrit;
    c.Regler(ecrit);
    EXPECT_EQ(HexaNPK(ecrit.EcrireBloc(c.Parametres)), HexaNPK(c.Octets));

    // Read into a base of the same grid, the block gives the same bytes.
    TStandParametresNetBaseKS relu;
    // The labels are counted by the grid of the base that reads. Left at 20 places, this stand
    // would look for 40 labels in a block that has 4.
    if (c.Parametres == P::pkLibelleHeure || c.Parametres == P::pkLibelleSequence) GrilleCourteNPK(relu);
    // Starts at -1, a value no complete reading gives, so that 0 can only come from LireBloc. An
    // error text of "" alone would not show that bytes were left over.
    int64_t reste = -1;
    EXPECT_EQ(relu.LireBloc(c.Parametres, c.Octets, &reste), "");
    EXPECT_EQ(reste, 0);
    EXPECT_EQ(HexaNPK(relu.EcrireBloc(c.Parametres)), HexaNPK(c.Octets));
  }
}

// Nothing is said here of the inner layout of these sets: the expected content is what the set's
// own writing gives, so only the name before it and the absence of anything else are checked.
TEST(NetParametresKS, LesBlocsQuiStockentLeJeuEntierEcriventSonImageApresLeNom) {
  TStandParametresNetBaseKS s;
  const std::pair<const char*, P> blocs[] = {
      {"PRMARCHV", P::pkArchivage},      {"PRMSAUV", P::pkSauvegarde},     {"PRMSAUVMONO", P::pkSauvegardeMonoposte},
      {"PRMEXPICAL", P::pkExportICAL},   {"PRMEXPVELMARA", P::pkExportVelmara}, {"PRMEXPSQL", P::pkExportSQL},
      {"PRMEXPTXT", P::pkExportTexte},   {"PRMIMPSQL", P::pkImportSQL},    {"PRMIMPTXT", P::pkImportTexte}};
  // A changed value is what is written (no copy of the bytes read stands in for it).
  s.Jeu<IParametresSauvegardeRW>(P::pkSauvegarde)->SetFrequenceSauvegarde(6);
  // The list gives each name with its set, since neither can be derived from the other.
  for (const auto& [nom, slot] : blocs) {
    SCOPED_TRACE(nom);
    auto* jeu = s.Jeu<TParametresBaseKS>(slot);
    // The set's image is taken before the block is written, so it cannot be influenced by that
    // writing.
    const QByteArray attendu = ONPK().T(nom).o + test::OctetsEcrits(*jeu);
    const QByteArray ecrit = s.EcrireBloc(slot);
    EXPECT_EQ(HexaNPK(ecrit), HexaNPK(attendu));
    TStandParametresNetBaseKS relu;
    int64_t reste = -1;
    EXPECT_EQ(relu.LireBloc(slot, ecrit, &reste), "");
    EXPECT_EQ(reste, 0);
    // Compares the two sets and not just the blocks: a reader that accepted the bytes without
    // storing them would leave the default values, which the changed backup frequency tells apart.
    EXPECT_EQ(test::OctetsEcrits(*relu.Jeu<TParametresBaseKS>(slot)), test::OctetsEcrits(*jeu));
  }
  // Writing must not change the set it writes.
  EXPECT_EQ(s.Jeu<IParametresSauvegardeRW>(P::pkSauvegarde)->GetFrequenceSauvegarde(), 6);
}

TEST(NetParametresKS, UnNomOuUnCanaryQuiNeCorrespondPasEstUnDecalage) {
  TStandParametresNetBaseKS s;
  const QByteArray avant = s.ImagesJeux();
  // "SIX" is as long as "SIT", so only the characters differ. The content of "SIT" needs 4 + 3 x 5
  // + 2 x 4 = 27 bytes and 24 follow: the message expected is that of the name, which must
  // therefore be checked before the content is read.
  EXPECT_EQ(s.LireBloc(P::pkSite, ONPK().T("SIX").Z(24).o), "Nom de paramètres de base incorrect (décalage ?)");
  // The marker with its four bytes reversed. The eight zeros before it are a valid date, so
  // reading gets as far as the marker and fails there.
  EXPECT_EQ(s.LireBloc(P::pkProprietes, ONPK().T("PROPRIETES").Z(8).H("FFEFCDAB").T("K").H("00 00000000 00").o),
            "Canary non vérifié (décalage ?)");
  // A block cut short is the stream's error.
  EXPECT_EQ(s.LireBloc(P::pkSite, ONPK().T("SIT").H("02000000 01").o), "Erreur de lecture du flux");
  // One comparison for the three refused blocks: none of them, not even the one cut in its first
  // pause after a good first field, may have changed a set.
  EXPECT_EQ(s.ImagesJeux(), avant);
}

TEST(NetParametresKS, UneGrilleLueQuiNEstPasSaineEstUneErreurDuBlocSansRienStocker) {
  // 0 hours (a division by zero), 145 places (past the labels), 25 hours, fewer places than hours.
  const std::pair<int32_t, int32_t> grilles[] = {{20, 0}, {145, 10}, {50, 25}, {4, 5}, {-2, 1}};
  // Each pair is places then hours. The first is refused for 0 hours, {4, 5} because an hour would
  // have no whole place, {-2, 1} for its sign.
  for (const auto& [places, heures] : grilles) {
    SCOPED_TRACE(QStringLiteral("%1/%2").arg(places).arg(heures).toStdString());
    TStandParametresNetBaseKS s;
    const QByteArray avant = s.ImagesJeux();
    // All the fields before the grid are acceptable and differ from those of a new base. They
    // would show in the images if the block stored them before checking the places and hours at
    // its end.
    const QByteArray octets = ONPK().T("TPS").D(45362.0).Z(8).H("01 7E000000").D(0).I(places).I(heures).o;
    EXPECT_NE(s.LireBloc(P::pkTemps, octets), "");
    EXPECT_EQ(s.ImagesJeux(), avant);
  }
}

TEST(NetParametresKS, LectureSelonLaVersionDesDonnees) {
  // The part of "CFG" common to every version, up to the last flag. The reserved Integers are 5
  // and 6 so that their return can be seen, the calling code has a sign and spaces to remove, and
  // the last flag is 0 where writing gives 1.
  const QByteArray cfg13 = ONPK().T("CFG").H("01 01 01 01").T("b.htm").H("01 01 01 07000000 05000000 06000000")
                               .T(" +41 ").H("00").o;
  {
    SCOPED_TRACE("CFG 9.x s'arrête après l'effectif calculé");
    TStandParametresNetBaseKS s(TypeVersion{9, 5, 0, 0});
    // An untouched stand supplies the values that the fields absent from a 9.x file must keep, so
    // the test does not repeat the defaults.
    TStandParametresNetBaseKS neuf;
    int64_t reste = -1;
    EXPECT_EQ(s.LireBloc(P::pkConfiguration, cfg13, &reste), "");
    EXPECT_EQ(reste, 0);
    TParametresConfiguration* c = s.Cote.Configuration();
    EXPECT_EQ(c->GetNomFichierHTML(), "b.htm");
    EXPECT_EQ(c->GetJoursConservationJournaux(), 7u);
    // " +41 " loses its spaces and its sign on reading, and it is this form that is written back
    // below.
    EXPECT_EQ(c->GetIndicatifSMSDefaut(), "41");
    // For 9.5 the block ends before these four fields. Trying to read them would run past the
    // bytes given and fail; here they must simply stay as they were.
    EXPECT_EQ(c->GetGestionDesStages(), neuf.Cote.Configuration()->GetGestionDesStages());
    EXPECT_EQ(c->GetDeviseCoutHoraire(), neuf.Cote.Configuration()->GetDeviseCoutHoraire());
    EXPECT_EQ(c->GetGenreLibelleGrille(), neuf.Cote.Configuration()->GetGenreLibelleGrille());
    EXPECT_EQ(c->GetTailleMaximalePieceJointe(), neuf.Cote.Configuration()->GetTailleMaximalePieceJointe());
    // The reserved values go back as they came; the calling code normalised.
    EXPECT_TRUE(s.EcrireBloc(P::pkConfiguration)
                    .startsWith(ONPK().T("CFG").H("01 01 01 01").T("b.htm").H("01 01 01 07000000 05000000 06000000")
                                    .T("41").H("01").o));
  }
  {
    SCOPED_TRACE("CFG 10 et 11");
    TStandParametresNetBaseKS s10(TypeVersion{10, 0, 2, 0});
    // Version 10 adds five bytes: the flag 00, then the currency as an Integer, 2.
    EXPECT_EQ(s10.LireBloc(P::pkConfiguration, cfg13 + ONPK().H("00 02000000").o), "");
    EXPECT_EQ(s10.Cote.Configuration()->GetDeviseCoutHoraire(), TypeDevise::DCH_LivreSterling);
    TStandParametresNetBaseKS s11(TypeVersion{11, 0, 0, 0});
    int64_t reste = -1;
    // The label kind is stored as 01010000, which is 257. Only its low byte counts, so the value
    // read must be 1, glg_Sequence; the second 01 is there to prove that the rest is ignored. The
    // piece size is not read below 12.0.0.
    EXPECT_EQ(s11.LireBloc(P::pkConfiguration, cfg13 + ONPK().H("01 00000000 01010000").o, &reste), "");
    EXPECT_EQ(reste, 0);
    EXPECT_EQ(s11.Cote.Configuration()->GetGenreLibelleGrille(), TypeGenreLibelleGrille::glg_Sequence);
  }
  {
    SCOPED_TRACE("STPR avant 11.0.0 : centièmes d'heure en minutes");
    // Read as hundredths of an hour, 100 gives 100 x 60 / 100 = 60 minutes, 150 gives 90 and -25
    // gives -15. The second and fourth values, 10 and 3, are not durations and must come through
    // unchanged.
    const QByteArray stpr = ONPK().T("STPR").I(100).I(10).I(50).I(3).I(150).I(-25).I(75).I(200).o;
    TStandParametresNetBaseKS s10(TypeVersion{10, 5, 0, 0});
    EXPECT_EQ(s10.LireBloc(P::pkStatutProfesseur, stpr), "");
    auto* p = s10.Jeu<IParametresStatutProfesseurRW>(P::pkStatutProfesseur);
    EXPECT_EQ(p->GetAncienApportParDefautProfesseur(), 60);
    EXPECT_EQ(p->GetNbMoisParDefaut(), 10);
    EXPECT_EQ(p->GetT3MinParDefaut(), 30);
    EXPECT_EQ(p->GetCycleT1(), 3);
    EXPECT_EQ(p->GetSeuilHSS(), 90);
    EXPECT_EQ(p->GetMaxHSS(), -15);
    EXPECT_EQ(p->GetSeuilHSA(), 45);
    EXPECT_EQ(p->GetMaxHSA(), 120);
    // The same bytes under 11.0.0 are already minutes, so 150 stays 150. Converting once more
    // would shorten every duration of a newer file.
    TStandParametresNetBaseKS s11(TypeVersion{11, 0, 0, 0});
    EXPECT_EQ(s11.LireBloc(P::pkStatutProfesseur, stpr), "");
    EXPECT_EQ(s11.Jeu<IParametresStatutProfesseurRW>(P::pkStatutProfesseur)->GetSeuilHSS(), 150);
  }
  {
    SCOPED_TRACE("Notation");
    struct {
      // Each case gives the version, the bytes that version stores, then the values expected. A
      // Bareme of -1 and an empty Hint mean that the version does not store the field and the set
      // must keep its own value.
      TypeVersion Version;
      QByteArray Octets;
      int32_t Bareme;
      bool Prof;
      QString Hint;
    } const cas[] = {
        {{10, 5, 0, 0}, ONPK().T("Notation").o, -1, false, {}},
        {{11, 0, 0, 0}, ONPK().T("Notation").I(20).o, 20, false, {}},
        {{12, 0, 0, 0}, ONPK().T("Notation").I(10).H("01 00 00 00 00 00 00").o, 10, true, {}},
        {{12, 0, 1, 0}, ONPK().T("Notation").I(10).H("01 00 00 00 00 00 00").T("rattrapage").o, 10, true, "rattrapage"},
    };
    for (const auto& c : cas) {
      TStandParametresNetBaseKS s(c.Version);
      auto* p = s.Jeu<IParametresNotationRW>(P::pkNotation);
      // Taken before reading, because these are the values to find again when the version has no
      // such field: for 10.5 the block is its name alone and reading it must change nothing.
      const int32_t bareme = p->GetBaremeNotation();
      const bool prof = p->GetProfService();
      const QString hint = p->GetHintRattrapage();
      int64_t reste = -1;
      EXPECT_EQ(s.LireBloc(P::pkNotation, c.Octets, &reste), "");
      EXPECT_EQ(reste, 0);
      EXPECT_EQ(p->GetBaremeNotation(), c.Bareme < 0 ? bareme : c.Bareme);
      // The flag is stored from 12 on; for 10.5 and 11.0.0 the comparison is with the value noted
      // before reading.
      EXPECT_EQ(p->GetProfService(), c.Version.VersionMajeure() < 12 ? prof : c.Prof);
      EXPECT_EQ(p->GetHintRattrapage(), c.Hint.isEmpty() ? hint : c.Hint);
    }
  }
  {
    SCOPED_TRACE("PROPRIETES : vérification demandée sous 12.0.2");
    // The last byte, the request for a check of the base, is 0 here. Below 12.0.2 the reader must
    // replace it by true, and from 12.0.2 believe it.
    const QByteArray complet = ONPK().T("PROPRIETES").D(45000.5).Canary().T("K").H("01 01000000 00").o;
    const std::pair<TypeVersion, bool> cas[] = {{{12, 0, 1, 0}, true}, {{12, 0, 2, 0}, false}};
    for (const auto& [version, verification] : cas) {
      TStandParametresNetBaseKS s(version);
      EXPECT_EQ(s.LireBloc(P::pkProprietes, complet), "");
      EXPECT_EQ(s.Jeu<IParametresProprietesRW>(P::pkProprietes)->GetVerificationBaseNecessaire(), verification);
    }
    // In version 10 the block stops after the identity card. The check is requested all the same,
    // although the file has no byte for it.
    TStandParametresNetBaseKS s10(TypeVersion{10, 0, 0, 0});
    int64_t reste = -1;
    EXPECT_EQ(s10.LireBloc(P::pkProprietes, ONPK().T("PROPRIETES").D(45000.5).Canary().T("K").o, &reste), "");
    EXPECT_EQ(reste, 0);
    auto* p = s10.Jeu<IParametresProprietesRW>(P::pkProprietes);
    EXPECT_EQ(p->GetCarteIdentite(), "K");
    EXPECT_EQ(double(p->GetDateDerniereModification()), 45000.5);
    EXPECT_TRUE(p->GetVerificationBaseNecessaire());
  }
  {
    SCOPED_TRACE("ModifTraduction avant 11.0 : les changements de l'époque deviennent des lignes");
    TStandParametresNetBaseKS s(TypeVersion{10, 9, 0, 0});
    int64_t reste = -1;
    // The count is of pairs, not of texts: 2 is followed by four texts, a default value and its
    // replacement each time.
    EXPECT_EQ(s.LireBloc(P::pkModificationTraduction,
                         ONPK().T("ModifTraduction").H("01").I(2).T("Cours").T("Séance").T("Salle").T("Local").o,
                         &reste),
              "");
    EXPECT_EQ(reste, 0);
    TXiModificationTraduction* table = s.Cote.base->XiModificationTraduction();
    // Stops the test here if there is no row for "Salle", before a row is read with the key 0.
    ASSERT_NE(table->ArticleParValeurDefaut("Salle"), 0u);
    EXPECT_EQ(table->Lire(table->ArticleParValeurDefaut("Cours")).ValeurModifiee, "Séance");
    EXPECT_EQ(table->Lire(table->ArticleParValeurDefaut("Salle")).ValeurModifiee, "Local");
    // A count that the bytes cannot hold, or a negative one, is refused before anything is made.
    TStandParametresNetBaseKS t(TypeVersion{10, 9, 0, 0});
    // The count announces a million pairs and no byte follows. The refusal is the stream's, while
    // -1 just below has a message of its own that names the block.
    EXPECT_EQ(t.LireBloc(P::pkModificationTraduction, ONPK().T("ModifTraduction").H("01").I(1000000).o),
              "Erreur de lecture du flux");
    EXPECT_EQ(t.LireBloc(P::pkModificationTraduction, ONPK().T("ModifTraduction").H("01").I(-1).o),
              "Nombre incorrect dans le bloc de paramètres ModifTraduction");
    // Both refusals must come before the first row is added, as a row already in the table would
    // not be undone by the error.
    EXPECT_EQ(t.Cote.base->XiModificationTraduction()->NombreArticles(), 0);
    // From 11.0 the block ends after its flag. A reader that still expected a count would find no
    // bytes for it.
    TStandParametresNetBaseKS s11(TypeVersion{11, 0, 0, 0});
    EXPECT_EQ(s11.LireBloc(P::pkModificationTraduction, ONPK().T("ModifTraduction").H("00").o, &reste), "");
    EXPECT_EQ(reste, 0);
  }
  {
    SCOPED_TRACE("LIBH et LIBS en chaînes courtes avant 12.0.0");
    TStandParametresNetBaseKS s9(TypeVersion{9, 2, 0, 0});
    GrilleCourteNPK(s9);
    int64_t reste = -1;
    // Each label is 14 + 2 = 16 bytes, so the four take 64. They run by place, start then end: the
    // third, "8h30" with flags 01 00, is the start of place 1, which the lines below look at.
    EXPECT_EQ(s9.LireBloc(P::pkLibelleHeure,
                          ONPK().T("LIBH").C6("8h").H("0100").C6("8h30").H("0000").C6("8h30").H("0100").C6("9h").H("0101").o,
                          &reste),
              "");
    EXPECT_EQ(reste, 0);
    TParametresLibelleHeure* l = s9.Cote.LibelleHeure();
    EXPECT_EQ(l->GetHoraire(cDebutNPK, 1), "8h30");
    EXPECT_EQ(l->GetHoraire(cFinNPK, 1), "9h");
    // f1 f2 give the four flags f1 f2 f1 f2.
    EXPECT_TRUE(l->GetVisibleEcranZol(cDebutNPK, 1));
    // With f1 = 1 and f2 = 0 the screen flags are true and the print flags false, on both
    // displays.
    EXPECT_FALSE(l->GetVisibleImpressionZol(cDebutNPK, 1));
    EXPECT_TRUE(l->GetVisibleEcranPlanning(cDebutNPK, 1));
    EXPECT_FALSE(l->GetVisibleImpressionPlanning(cDebutNPK, 1));

    TStandParametresNetBaseKS s11(TypeVersion{11, 0, 3, 0});
    GrilleCourteNPK(s11);
    // Since 10.0.0 each display has its own two flags, so a label is 14 + 4 = 18 bytes and the
    // four take 72. The third label, "c", carries 00 01 00 01, the opposite of the 9.2 case above.
    EXPECT_EQ(s11.LireBloc(P::pkLibelleHeure,
                           ONPK().T("LIBH").C6("a").H("01010101").C6("b").H("00000000").C6("c").H("00010001")
                               .C6("d").H("01010101").o,
                           &reste),
              "");
    EXPECT_EQ(reste, 0);
    l = s11.Cote.LibelleHeure();
    EXPECT_EQ(l->GetHoraire(cDebutNPK, 1), "c");
    EXPECT_FALSE(l->GetVisibleEcranZol(cDebutNPK, 1));
    EXPECT_TRUE(l->GetVisibleImpressionZol(cDebutNPK, 1));
    EXPECT_FALSE(l->GetVisibleEcranPlanning(cDebutNPK, 1));
    EXPECT_TRUE(l->GetVisibleImpressionPlanning(cDebutNPK, 1));
    // One hour in the grid, so one label of 18 bytes. Its flags 00 01 01 00 differ between the two
    // displays, and both print flags are checked: true for the first, false for the second.
    EXPECT_EQ(s11.LireBloc(P::pkLibelleSequence, ONPK().T("LIBS").C6("S1").H("00010100").o, &reste), "");
    EXPECT_EQ(reste, 0);
    EXPECT_EQ(s11.Cote.LibelleSequence()->GetHoraire(0), "S1");
    EXPECT_TRUE(s11.Cote.LibelleSequence()->GetVisibleImpressionZol(0));
    EXPECT_FALSE(s11.Cote.LibelleSequence()->GetVisibleImpressionPlanning(0));
  }
}

TEST(NetParametresKS, CorrectionsDeLaDemiPensionLue) {
  // A day of 20 places (L = 19): the default start is 8, the default end 12.
  struct {
    // The names with "Lu" or "Lue" at the end are the values expected after correction; the others
    // are the values put in the block. PlacePause is the place of break 2, the only break that
    // varies.
    const char* Nom;
    int32_t Debut, Fin, DemiJournee;
    uint8_t PlacePause;
    int32_t DebutLu, FinLue, DemiJourneeLue;
    bool PausesCoupees;
  } const cas[] = {
      {"début hors de la journée", 30, 12, 8, 3, 8, 12, 8, false},
      {"demi-journée hors de la journée", 5, 12, 40, 3, 5, 12, 5, false},
      {"les deux hors de la journée", -1, 12, 20, 3, 8, 12, 8, false},
      {"fin avant le début", 10, 9, 10, 3, 10, 12, 10, false},
      {"fin après la journée", 4, 25, 4, 3, 4, 12, 4, false},
      {"une pause hors de la journée", 8, 12, 8, 25, 8, 12, 8, true},
  };
  // Start 30 is past 19 and takes the half-day place 8; half-day 40 takes the start 5; with -1 and
  // 20 neither is usable and both become 8. End 9 does not come after start 10, and end 25 is past
  // the day: both become 12.
  for (const auto& c : cas) {
    SCOPED_TRACE(c.Nom);
    TStandParametresNetBaseKS s;
    // Built in two steps because the places of the breaks are single bytes, which the Integer
    // helper cannot write. The first three fields after the name are the activation, the start and
    // the end under test.
    OctetsNPKTest o = ONPK().T("DP").H("01").I(c.Debut).I(c.Fin).I(2).I(47).H("01").I(0).I(0).I(c.DemiJournee);
    o.H("01").o.append(char(2));
    // Break 2 takes the place under test. Break 1 is active at 2 before it, and after it break 3
    // is off and break 4 active at 7, all within the day.
    o.H("01").o.append(char(c.PlacePause));
    o.H("00 00 01 07");
    EXPECT_EQ(s.LireBloc(P::pkDemiPension, o.o), "");
    TParametresDemiPension* d = s.Cote.DemiPension();
    EXPECT_EQ(d->GetDebut(), c.DebutLu);
    EXPECT_EQ(d->GetFin(), c.FinLue);
    EXPECT_EQ(d->GetPlaceDemiJournee(), c.DemiJourneeLue);
    // Place 25 of break 2 alone is wrong, yet breaks 1 and 4, which are good, must also be off and
    // back at place 0: the correction covers the four together.
    if (c.PausesCoupees) {
      for (int i = 1; i <= 4; ++i) {
        EXPECT_FALSE(d->GetPauseActive(i));
        EXPECT_EQ(d->GetPausePlace(i), 0);
      }
    } else {
      EXPECT_TRUE(d->GetPauseActive(2));
      EXPECT_EQ(d->GetPausePlace(2), 3);
      // Break 4 is the end of the block, so a good value here also shows that the breaks before it
      // took two bytes each.
      EXPECT_EQ(d->GetPausePlace(4), 7);
    }
  }
}

TEST(NetParametresKS, LectureDesAnciennesDispositions) {
  // Without AMonoposte the code behaves as a number of hours between backups: 24 / 2 = 12 a day,
  // 24 / 24 = 1. Code 5 gives 24, not a rounded 24 / 5.
  EXPECT_EQ(FrequenceSauvegardeAvant11(2, false), 12);
  EXPECT_EQ(FrequenceSauvegardeAvant11(4, false), 6);
  EXPECT_EQ(FrequenceSauvegardeAvant11(6, false), 4);
  EXPECT_EQ(FrequenceSauvegardeAvant11(12, false), 2);
  EXPECT_EQ(FrequenceSauvegardeAvant11(24, false), 1);
  EXPECT_EQ(FrequenceSauvegardeAvant11(5, false), 24);
  // For the single station the code is a rank from 1 to 6. The same code therefore differs with
  // the flag: 2 gives 6 here and 12 above.
  const std::array<int32_t, 6> monoposte{12, 6, 4, 2, 1, 24};
  for (uint32_t code = 1; code <= 6; ++code) EXPECT_EQ(FrequenceSauvegardeAvant11(code, true), monoposte[code - 1]);

  // iCalendar: 8 kinds below 10, 11 in 10; each kind's values as read.
  for (const auto& [version, genres] : {std::pair{TypeVersion{9, 0, 0, 0}, 8}, std::pair{TypeVersion{10, 0, 3, 0}, 11}}) {
    SCOPED_TRACE(genres);
    OctetsNPKTest o;
    // The directory and the interval carry the rank of the kind, from R0 and 0, so a value that
    // lands on another kind is seen. "01 02" is active with frequency 2, and "01 00" sets the
    // first of the two file name options only.
    for (int i = 0; i < genres; ++i)
      o.T(QStringLiteral("R%1").arg(i)).T("N").T(".ics").H("01 02").D(0.25).I(i).H("01 00");
    TStandParametresNetBaseKS s(version);
    int64_t reste = -1;
    // The version is captured by a copy of its own because a name from a structured binding cannot
    // be captured directly before C++20.
    EXPECT_EQ(TStandParametresNetBaseKS::Lu(o.o, [&, version = version](IFormatter* f) {
                LireExportICALAvant11(f, s.Jeu<TParametresBase>(P::pkExportICAL), version);
              }, &reste),
              "");
    EXPECT_EQ(reste, 0);
    auto* p = s.Jeu<IParametresExportICAL>(P::pkExportICAL);
    EXPECT_EQ(p->GetRepertoire(TypeGenreRessourceImp::SalleImp), "R5");  // PartieImp is not stored
    // Rank 7, the last of the 8 kinds that files below 10 store, and still the eighth in version
    // 10.
    EXPECT_EQ(p->GetIntervalle(TypeGenreRessourceImp::ParentImp), 7);
    // The three kinds added in 10 come after the former eight; the last one has rank 10.
    if (genres == 11) {
      EXPECT_EQ(p->GetRepertoire(TypeGenreRessourceImp::MaitreDeStageImp), "R10");
    }
    EXPECT_EQ(p->GetFrequence(TypeGenreRessourceImp::EleveImp), TypeFrequenceImportExport::FE_HeureFixe);
    EXPECT_TRUE(p->GetNomFichierAvecUID(TypeGenreRessourceImp::ProfesseurImp));
  }
  // SQL export: the encoding is stored from 10 only.
  for (const auto& [version, octetsEncodage, encodage] :
       {std::tuple{TypeVersion{9, 0, 0, 0}, "", TypeEncodageFichier::TEF_Utf8},
        std::tuple{TypeVersion{10, 0, 0, 0}, "02", TypeEncodageFichier::TEF_ANSI}}) {
    TStandParametresNetBaseKS s(version);
    // Set to a value that neither case expects, so that the UTF-8 expected below 10 must be put
    // there by the reader and is not just the value the set already had.
    s.Jeu<IParametresExportSQLRW>(P::pkExportSQL)->SetEncodage(TypeEncodageFichier::TEF_Unicode);
    // 01 is the activation, 03 the frequency, 0.5 the time, 15 the interval and 02 the format,
    // found again below as FSSQL_Oracle. The encoding, when stored, comes last.
    const QByteArray o = ONPK().T("dossier").H("01 03").D(0.5).I(15).H("02").T("base.sql").H(octetsEncodage).o;
    int64_t reste = -1;
    EXPECT_EQ(TStandParametresNetBaseKS::Lu(o, [&, version = version](IFormatter* f) {
                LireExportSQLAvant11(f, s.Jeu<TParametresBase>(P::pkExportSQL), version);
              }, &reste),
              "");
    EXPECT_EQ(reste, 0);
    auto* p = s.Jeu<IParametresExportSQL>(P::pkExportSQL);
    EXPECT_EQ(p->GetEncodage(), encodage);
    EXPECT_EQ(p->GetNomFichier(), "base.sql");
    EXPECT_EQ(p->GetFormat(), TypeFormatSpecifiqueSQL::FSSQL_Oracle);
    EXPECT_EQ(p->GetIntervalle(), 15);
  }
  {
    SCOPED_TRACE("archive et sauvegarde");
    TStandParametresNetBaseKS s(TypeVersion{10, 0, 0, 0});
    // The directory is given with spaces on both sides to show the trimming. The last byte is a
    // single 01 for three options of the set, which are all expected to be true.
    EXPECT_EQ(TStandParametresNetBaseKS::Lu(ONPK().H("01").D(0.5).I(4).T("  /arch ").D(45000.5).H("01").o,
                                            [&](IFormatter* f) { LireArchivageAvant11(f, s.Jeu<TParametresBase>(P::pkArchivage)); }),
              "");
    auto* a = s.Jeu<IParametresArchivage>(P::pkArchivage);
    EXPECT_EQ(a->GetRepertoireArchivage(), "/arch");
    EXPECT_EQ(a->GetNombreArchivesMax(), 4);
    EXPECT_TRUE(a->GetAvecPhoto());
    EXPECT_TRUE(a->GetAvecDocJoint());
    EXPECT_TRUE(a->GetAvecLettreType());
    // A date is put in the set beforehand so that its return to 0 is visible. The block also holds
    // a date, 45000.5, and neither of the two may remain.
    s.Jeu<IParametresSauvegardeRW>(P::pkSauvegardeMonoposte)->SetDateDerniereSauvegarde(TDateTime(45000.0));
    int64_t reste = -1;
    // Code 3 with AMonoposte true is the third rank, hence the 4 backups a day expected below. The
    // single byte before it is the activation.
    EXPECT_EQ(TStandParametresNetBaseKS::Lu(ONPK().H("01").I(3).T(" /sauv").D(45000.5).o, [&](IFormatter* f) {
                LireSauvegardeAvant11(f, s.Jeu<TParametresBase>(P::pkSauvegardeMonoposte), true);
              }, &reste),
              "");
    EXPECT_EQ(reste, 0);
    auto* m = s.Jeu<IParametresSauvegarde>(P::pkSauvegardeMonoposte);
    EXPECT_EQ(m->GetFrequenceSauvegarde(), 4);
    EXPECT_EQ(m->GetRepertoireSauvegarde(), "/sauv");
    EXPECT_EQ(double(m->GetDateDerniereSauvegarde()), 0.0);
  }
}

TEST(NetParametresKS, LesLibellesDHeureSuiventUneConversionDeDeuxAQuatrePlacesParHeure) {
  // Stored grid: 2 hours of 2 places (P0 = 4, H0 = 2); chosen: 4 places an hour.
  TStandParametresNetBaseKS s(TypeVersion{12, 0, 2, 0});
  // These are the values of the stored grid, set before the conversion is made: 4 places over 2
  // hours, so 2 places an hour.
  s.Cote.Temps()->SetPlacesParJour(4);
  s.Cote.Temps()->SetHeuresParJour(2);
  // The chosen grid keeps the 2 hours and has 8 places: each former place p becomes the two places
  // 2p and 2p + 1.
  TGestionConversionGrilleHoraire conversion(&s.Application, s.Cote.base.get(), 8, 2, 126);
  // The block finds the conversion through the base, so it must be registered before the block is
  // read; without it the labels would be counted on the base's own grid.
  InscrireConversionGrille(s.Cote.base.get(), &conversion);
  // The order matters: first the grid that was read, then the one chosen. The base then has 8
  // places although the bytes to come were written for 4, which the next assertion makes certain.
  conversion.AffecterDonneesLues();
  conversion.AffecterDonneesChoisies();
  ASSERT_EQ(s.Cote.Temps()->GetPlacesParJour(), 8);
  OctetsNPKTest o = ONPK().T("LIBH");
  // Eight labels for the 4 former places. Eight places would need sixteen, so an empty rest below
  // proves that the count follows the former grid. Starts and ends have opposite flags.
  for (int i = 0; i < 4; ++i) o.T(QStringLiteral("d%1").arg(i)).H("01000100").T(QStringLiteral("f%1").arg(i)).H("00010001");
  // Place 7 is the second half of former place 3 and no former place starts there. Its label is
  // emptied first, so that it can be checked that nothing was written on it.
  s.Cote.LibelleHeure()->SetHoraire(cDebutNPK, 7, "");
  int64_t reste = -1;
  EXPECT_EQ(s.LireBloc(P::pkLibelleHeure, o.o, &reste), "");
  EXPECT_EQ(reste, 0);
  // Taken out while the conversion still exists: it is declared after the stand and so destroyed
  // before it.
  RetirerConversionGrille(s.Cote.base.get());
  TParametresLibelleHeure* l = s.Cote.LibelleHeure();
  // Former place 3 starts at 2 x 3 = 6. An end goes to the second half of its place instead: f2 to
  // 2 x 2 + 1 = 5, f3 to 7.
  EXPECT_EQ(l->GetHoraire(cDebutNPK, 6), "d3");
  EXPECT_EQ(l->GetHoraire(cFinNPK, 5), "f2");
  EXPECT_EQ(l->GetHoraire(cDebutNPK, 2), "d1");
  EXPECT_EQ(l->GetHoraire(cFinNPK, 7), "f3");
  // The flags travel with the text: d3 was stored with 01 00 01 00, and its second flag is this
  // one.
  EXPECT_FALSE(l->GetVisibleImpressionZol(cDebutNPK, 6));
  EXPECT_EQ(l->GetHoraire(cDebutNPK, 7), "");
}

TEST(NetParametresKS, LesIndisponibilitesParDefautSuiventUneConversion) {
  // Stored grid: 5 days of 20 places; chosen: the same days, 40 places (4 an hour).
  TStandParametresNetBaseKS s(TypeVersion{12, 0, 2, 0});
  // 40 places over 10 hours on the same working days: only the number of places changes, from 2 to
  // 4 an hour.
  TGestionConversionGrilleHoraire conversion(&s.Application, s.Cote.base.get(), 40, 10,
                                             uint8_t(s.Cote.Temps()->JoursOuvres().GetValeur()));
  InscrireConversionGrille(s.Cote.base.get(), &conversion);
  conversion.AffecterDonneesLues();
  conversion.AffecterDonneesChoisies();
  // The first 3 is the count of the first list, whose values are 2, 3 and 9; the three zeros are
  // the other lists, empty.
  EXPECT_EQ(s.LireBloc(P::pkIndispoParDefaut, ONPK().T("INDISPO").I(3).I(2).I(3).I(9).I(0).I(0).I(0).o), "");
  // Reading keeps the places as the file has them; the conversion is a separate call, and it needs
  // the conversion still registered.
  static_cast<TNetParametresIndispoParDefaut*>(s.Bloc(P::pkIndispoParDefaut))->ConvertirGrille();
  RetirerConversionGrille(s.Cote.base.get());
  auto* p = s.Cote.IndispoParDefaut();
  // Places 2 and 3 (an interval) become the new interval 4 to 6, every place
  // of it kept once; place 9 alone converts to 18.
  EXPECT_EQ(p->GetIndispoParDefautProfesseur(), (TIntegerDynArray{4, 5, 6, 18}));
}

// --- the parameter section ----------------------------------------------------

// A bitmap of 2 x 1 pixels, 24 bits, written from the BMP layout: "BM", file
// size 62, offset 54; info 40: 2 x 1, 1 plane, 24 bits, image size 8;
// resolution, colours; a red and a green pixel, then the row's padding.
const char* const cBMPParametresTest =
    "424D3E000000000000003600000028000000020000000100000001001800000000000800000013"
    "0B0000130B00000000000000000000" "0000FF00FF000000";

// The labels of a day of 20 places and 10 hours, in the form of the version.
void LibellesNPK(OctetsNPKTest& o, const TypeVersion& v, int ANombre) {
  // The text of a label is its rank, so the value read tells which label landed where. For "LIBH",
  // place p has ranks 2p and 2p + 1: the end of place 19 is "39".
  for (int i = 0; i < ANombre; ++i) {
    const QByteArray texte = QByteArray::number(i);
    // Only the first three numbers are compared. The three forms take 16 bytes, 18 bytes, or a
    // count, the text and 4 flags.
    if (TypeVersion(v, 3) < TypeVersion{10, 0, 0})
      o.C6(texte.constData()).H("0101");
    else if (TypeVersion(v, 3) < TypeVersion{12, 0, 0})
      o.C6(texte.constData()).H("01010101");
    else
      o.T(QString::fromLatin1(texte)).H("01010101");
  }
}

// A whole parameter section of data version v, written by hand from the
// layouts; the sets stored whole take the images of a new base's sets (their
// bytes are their own tests').
QByteArray SectionNPK(const TypeVersion& v) {
  // Cuts v to as many numbers as the threshold has, then compares. 10.0.3 is thus not below {10},
  // as it is cut to 10, but it is below {11}; against {10, 0, 1} all three numbers count.
  const auto avant = [&v](std::initializer_list<uint8_t> s) {
    const TypeVersion seuil(s);
    return TypeVersion(v, int32_t(seuil.Numeros.size())) < seuil;
  };
  // Always of the current version, whatever v is: it only supplies the images of the sets stored
  // whole.
  TStandParametresNetBaseKS neuf;
  const auto image = [&neuf](const char* nom, P slot) {
    return ONPK().T(nom).o + test::OctetsEcrits(*neuf.Jeu<TParametresBaseKS>(slot));
  };
  OctetsNPKTest o;
  if (avant({11})) o.Z(24);
  o.T("TPS").D(45362.0).Z(8).H("00 3E000000").D(0).I(20).I(10);
  o.T("DP").H("01").I(8).I(12).I(2).I(47).H("01").I(0).I(0).I(8).H("00 00 00 00 00 00 00 00");
  o.T("LIBH");
  // Two labels for each of the 20 places given in "TPS", which is why that block has to come
  // first.
  LibellesNPK(o, v, 40);
  // The sequence labels exist from 11.0.0 on, one for each of the 10 hours.
  if (!avant({11, 0, 0})) {
    o.T("LIBS");
    LibellesNPK(o, v, 10);
  }
  o.T("SIT").I(0).H("00").I(0).H("00").I(0).H("00").I(0).I(2).I(3);
  // The fifth value, 150, is the one checked later: 90 minutes when read as hundredths, 150
  // otherwise.
  o.T("STPR").I(100).I(10).I(50).I(3).I(150).I(200).I(75).I(100);
  o.T("CFG").H("00 00 00 00").T("").H("00 00 00").I(10).I(0).I(0).T("33").H("01");
  if (!avant({10, 0, 0})) o.H("01").I(2);
  if (!avant({11, 0, 0})) o.I(0);
  if (!avant({12, 0, 0})) o.I(4096);
  // Below 11 these settings have no block names. Nothing but the order, the widths and the number
  // of kinds tells the reader where it is, so each count must match the version exactly.
  if (avant({11})) {
    const int texte = avant({10}) ? 12 : 16, import = avant({10}) ? 13 : 17, ical = avant({10}) ? 8 : 11;
    o.T("abandonné");
    o.T("/velmara").H("01 02").D(0.5).I(30).H("01").Canary();
    // Period code 4 must be read as 24 / 4 = 6 backups a day, and the directory is given with
    // spaces to trim. The backup comes before the archive here; from 11 on it is the reverse.
    o.H("01").I(4).T(" /sauvegardes ").D(45000.0).Canary();
    o.H("01").D(0.25).I(3).T("/archives").D(45001.0).H("01").Canary();
    for (int i = 0; i < texte; ++i) o.T("F").T("/texte").T("N").T(".txt").H("00 00").D(0).I(0);
    for (int i = 0; i < import; ++i) o.T("F").T("/import").H("00 00").D(0).I(0);
    for (int i = 0; i < ical; ++i) o.T("/ical").T("N").T(".ics").H("00 00").D(0).I(0).H("00 00");
    // The single station's code 5 is a rank, not hours: the fifth frequency is 1 a day.
    o.H("00").I(5).T("/mono").D(0);
    o.T("/sql").H("00 00").D(0).I(0).H("01").T("base.sql");
    // The encoding byte of the SQL export, found only from 10 on.
    if (!avant({10})) o.H("02");
  } else {
    o.o += image("PRMARCHV", P::pkArchivage) + image("PRMSAUV", P::pkSauvegarde) +
           image("PRMSAUVMONO", P::pkSauvegardeMonoposte);
    if (!avant({12})) {
      o.o += image("PRMEXPICAL", P::pkExportICAL);
    } else {
      // In version 11 this block is ordered by value and not by kind: the 17 directories, then the
      // 17 file names, then the 17 extensions, and so on. Only the directories and the intervals
      // carry the rank of their kind.
      o.T("PRMEXPICAL");
      for (int champ = 0; champ < 3; ++champ)
        for (int i = 0; i < 17; ++i) o.T(champ == 0 ? QStringLiteral("/ical%1").arg(i) : QStringLiteral("x"));
      // One activation byte for each kind, then the frequencies as Integers, the times as doubles
      // and the intervals.
      o.Z(17);
      for (int i = 0; i < 17; ++i) o.I(3);
      for (int i = 0; i < 17; ++i) o.D(0);
      for (int i = 0; i < 17; ++i) o.I(i);
      // The last two options, one byte each for 17 kinds: 2 x 17 = 34.
      o.Z(34);
    }
    o.o += image("PRMEXPVELMARA", P::pkExportVelmara) + image("PRMEXPSQL", P::pkExportSQL) +
           image("PRMEXPTXT", P::pkExportTexte) + image("PRMIMPTXT", P::pkImportTexte);
  }
  // Starts with 11.0.1, so a file of 11.0.0 goes straight from the text import to the marker. This
  // is what makes 11.0.0 a path of its own.
  if (!avant({11, 0, 1})) o.o += image("PRMIMPSQL", P::pkImportSQL);
  o.Canary();
  if (avant({9, 0, 0})) o.Z(20).Canary();
  // The establishment's letterhead is still present in 10.0.0, not only in the 9.x files, hence
  // the threshold with three numbers. The bitmap is preceded by its size, 62 bytes.
  if (avant({10, 0, 1})) {
    const QByteArray logo = QByteArray::fromHex(cBMPParametresTest);
    o.T("ETAB").I(int32_t(logo.size())).H(cBMPParametresTest).H("01").I(16).I(32).H("01 00 01 00").I(1);
    // Five lines of text, each with its font: 0C00 is the height 12 and 0100 the style 1, in two
    // bytes each, then the colour 255 in four.
    for (int i = 0; i < 5; ++i) o.T("Lycée").H("01").T("Arial").H("0C00 0100").I(255);
  }
  if (!avant({9, 0, 0})) {
    o.T("ModifTraduction").H("01");
    // An empty list of changes: the count is there below 11.0 even when no pair follows.
    if (avant({11, 0})) o.I(0);
  }
  if (!avant({10, 0, 0})) o.T("INDISPO").I(1).I(3).I(0).I(0).I(0);
  if (!avant({10, 0, 0})) {
    o.T("PROPRIETES").D(45000.5).Canary().T("carte");
    if (!avant({11})) o.H("00").I(0).H("00");
  }
  if (!avant({11, 0, 0})) {
    o.T("Notation").I(20);
    // The seven flags that version 12 adds after the scale; the hint text comes only with 12.0.1.
    if (!avant({12})) o.Z(7);
    if (!avant({12, 0, 1})) o.T("");
  }
  // Below 11 eight more bytes follow the last block. They must be consumed for the rest to be 0.
  if (avant({11})) o.Z(8);
  return o.o;
}

TEST(NetParametresKS, UneSectionDeChaqueCheminDeVersionSeLitEntiere) {
  // One version for each path through the section. 10.0.0 and 11.0.0 stand apart from the later
  // versions of the same first number because a block appears or disappears just after them.
  const TypeVersion chemins[] = {{8, 5, 0, 0},  {9, 2, 0, 0},  {10, 0, 0, 0}, {10, 0, 3, 0},
                                 {11, 0, 0, 0}, {11, 0, 2, 0}, {12, 0, 2, 0}};
  for (const TypeVersion& v : chemins) {
    SCOPED_TRACE(v.EnChaine(".", 0).toStdString());
    const QByteArray section = SectionNPK(v);
    TStandParametresNetBaseKS s(v);
    // Left unread, to give the values that the sets must keep when the version does not store
    // them.
    TStandParametresNetBaseKS neuf(v);
    int64_t reste = -1;
    ASSERT_EQ(s.LireSection(section, &reste), "");
    EXPECT_EQ(reste, 0);
    const bool avant11 = v.VersionMajeure() < 11;
    const bool avant11_0_0 = TypeVersion(v, 3) < TypeVersion{11, 0, 0};
    EXPECT_EQ(s.Cote.Temps()->GetPlacesParJour(), 20);
    // The last of the 40 labels: it has this value only if all those before it had the right
    // width.
    EXPECT_EQ(s.Cote.LibelleHeure()->GetHoraire(cFinNPK, 19), "39");
    EXPECT_EQ(s.Cote.Site()->GetMaxChangements(TypeGenreRessourceSite::grsEleve), 3);
    EXPECT_EQ(s.Jeu<IParametresStatutProfesseur>(P::pkStatutProfesseur)->GetSeuilHSS(),
              avant11_0_0 ? 90 : 150);
    // The sequence labels: read from 11.0.0, their defaults before.
    EXPECT_EQ(s.Cote.LibelleSequence()->GetHoraire(0), avant11_0_0 ? "1" : "0");
    if (avant11) {
      // The section has period code 4 for the ordinary backup, so 6 a day, and code 5 for the
      // single station, so 1 a day.
      EXPECT_EQ(s.Jeu<IParametresSauvegarde>(P::pkSauvegarde)->GetFrequenceSauvegarde(), 6);
      EXPECT_EQ(s.Jeu<IParametresSauvegarde>(P::pkSauvegarde)->GetRepertoireSauvegarde(), "/sauvegardes");
      EXPECT_EQ(s.Jeu<IParametresSauvegarde>(P::pkSauvegardeMonoposte)->GetFrequenceSauvegarde(), 1);
      EXPECT_EQ(s.Jeu<IParametresArchivage>(P::pkArchivage)->GetNombreArchivesMax(), 3);
      EXPECT_EQ(s.Jeu<IParametresExportVelmara>(P::pkExportVelmara)->GetIntervalle(), 30);
      EXPECT_EQ(s.Jeu<IParametresExportSQL>(P::pkExportSQL)->GetEncodage(),
                v.VersionMajeure() < 10 ? TypeEncodageFichier::TEF_Utf8 : TypeEncodageFichier::TEF_ANSI);
      EXPECT_EQ(s.Jeu<IParametresExportICAL>(P::pkExportICAL)->GetRepertoire(TypeGenreRessourceImp::ParentImp),
                "/ical");
    } else if (v.VersionMajeure() == 11) {
      // MatiereImp is the last of the 17 kinds, rank 16. Reading the block kind by kind instead of
      // value by value would put another text here.
      EXPECT_EQ(s.Jeu<IParametresExportICAL>(P::pkExportICAL)->GetRepertoire(TypeGenreRessourceImp::MatiereImp),
                "/ical16");
      EXPECT_EQ(s.Jeu<IParametresExportICAL>(P::pkExportICAL)->GetIntervalle(TypeGenreRessourceImp::MatiereImp), 16);
    }
    // Not stored before these versions: the sets keep their values.
    EXPECT_EQ(s.Jeu<IParametresNotation>(P::pkNotation)->GetBaremeNotation(),
              avant11 ? neuf.Jeu<IParametresNotation>(P::pkNotation)->GetBaremeNotation() : 20);
    EXPECT_EQ(s.Cote.IndispoParDefaut()->GetIndispoParDefautProfesseur(),
              v.VersionMajeure() < 10 ? neuf.Cote.IndispoParDefaut()->GetIndispoParDefautProfesseur()
                                      : TIntegerDynArray{3});
    EXPECT_EQ(s.Jeu<IParametresProprietes>(P::pkProprietes)->GetCarteIdentite(),
              v.VersionMajeure() < 10 ? neuf.Jeu<IParametresProprietes>(P::pkProprietes)->GetCarteIdentite()
                                      : QStringLiteral("carte"));
    // The reading state must be switched off once the section is read.
    EXPECT_FALSE(s.NetBase->EtatActif(EtatNetBaseLecture));

    // One byte short: refused, and every set as it was.
    TStandParametresNetBaseKS court(v);
    const QByteArray avantLecture = court.ImagesJeux();
    // Only the final byte is missing, so every block but the last part has been read without error
    // when the failure comes. The sets must still be unchanged: nothing may be kept from a section
    // before all of it has been read.
    EXPECT_NE(court.LireSection(section.left(section.size() - 1)), "");
    EXPECT_EQ(court.ImagesJeux(), avantLecture);
  }
}

TEST(NetParametresKS, LEnTeteDeLEtablissementDesFichiersAvant10VaALEnTetePrincipal) {
  struct {
    TypeVersion Version;
    bool Principal;  // the base has a main letterhead
    bool Porte;      // its values are carried onto it
  } const cas[] = {{{9, 5, 0, 0}, true, true}, {{9, 5, 0, 0}, false, false}, {{10, 0, 0, 0}, true, false}};
  for (const auto& c : cas) {
    SCOPED_TRACE(c.Version.EnChaine(".", 0).toStdString());
    TStandParametresNetBaseKS s;
    TXiEntete* table = s.Cote.base->XiEntete();
    // The main letterhead is changed through a service, which the stand does not have by itself.
    // This list provides one that works on the base's own table.
    TListeProxiesServicesInvocables proxies;
    s.Cote.base->SetListeProxies(&proxies);
    Ptr<essai::TServiceEnteteEssai> service = Nouveau<essai::TServiceEnteteEssai>(table);
    Ptr<TProxyServiceLocal> proxy = Nouveau<TProxyServiceLocal>(IServiceEntete::IID);
    proxy->SetImplementation(static_cast<IServiceEntete*>(service.get()));
    proxies.AjouterProxy(proxy.get());
    // The table is emptied first so that the presence of a main letterhead depends on the case
    // alone; its key stays 0 when there is none.
    table->Vider();
    const uint32_t principal = c.Principal ? test::ArticlesInitiauxEntete(*table) : 0;
    // A copy of the row as it was, to compare after the conversion.
    const TypeEntete avant = principal ? table->Lire(principal) : TypeEntete{};

    // The stand was made at the current version, and it is this call that turns it into the reader
    // of an older file. It must come before the section is read.
    s.NetBase->SetVersions(c.Version, true);  // an older file: its converters
    ASSERT_EQ(s.LireSection(SectionNPK(c.Version)), "");
    auto* convertisseur = s.NetBase->Convertisseurs()
                              ? dynamic_cast<IConvertisseurPostLecture*>(s.NetBase->Convertisseurs()->Get(
                                    QStringLiteral("ConvertionParametreEnteteAvant10_0_0")))
                              : nullptr;
    // 10.0.0 also carries the letterhead in its section, but it has no converter: its bytes are
    // read and go no further.
    EXPECT_EQ(convertisseur != nullptr, c.Version.VersionMajeure() < 10);
    if (convertisseur) {
      Ptr<IResultat> erreur;
      // The values reach the main letterhead only in this step after the reading. It must also
      // succeed, without an error, when there is no main letterhead to change.
      convertisseur->TraiterPostLecture(erreur);
      EXPECT_EQ(erreur, nullptr);
    }
    if (!c.Porte) {
      // With nothing to carry, the service must not have been called at all, not even with
      // unchanged values.
      EXPECT_TRUE(service->Appels.isEmpty());
      if (principal) {
        EXPECT_EQ(table->Lire(principal).TailleR, avant.TailleR);
      }
    } else {
      const TypeEntete& e = table->Lire(principal);
      // The row keeps its own label and remains the main one; only the layout, the texts, the
      // fonts and the logo come from the file.
      EXPECT_EQ(e.Libelle, avant.Libelle);
      EXPECT_EQ(e.OrigineCreation, TypeOrigineCreationEntete::OCE_Pre_Principal);
      EXPECT_EQ(e.TailleR, 16u);
      EXPECT_EQ(e.TailleB, 32u);
      EXPECT_TRUE(e.AfficherLeLogo);
      EXPECT_FALSE(e.Proportions);
      EXPECT_EQ(e.AlignementTexte, TypeAlignementTexte::at_Centre);
      // The five lines hold the same values in the section, and a different line is looked at for
      // each property.
      EXPECT_EQ(e.Texte[4], "Lycée");
      EXPECT_EQ(e.Police[1], "Arial");
      EXPECT_EQ(e.Height[2], 12);
      EXPECT_EQ(e.Style[3], 1);
      EXPECT_EQ(e.Couleur[0], 255);
      // The logo was a bitmap in the file and must now be readable as a JPEG. Its size, 2 x 1, is
      // that of the bitmap; its colours are not compared, as JPEG does not keep them exactly.
      const std::unique_ptr<TJPEGImageConvertie> logo = ConvertirOctetsEnJPEG(e.Logo, ".jpg");
      ASSERT_NE(logo, nullptr);
      EXPECT_EQ(logo->Largeur(), 2);
      EXPECT_EQ(logo->Hauteur(), 1);
    }
    // The list is a local declared after the stand and is destroyed before it, so the base must
    // let go of it here.
    s.Cote.base->SetListeProxies(nullptr);
  }
}

TEST(NetParametresKS, LaSectionSEcritDansSonOrdreEtSeRelitALIdentique) {
  TStandParametresNetBaseKS s;
  // The calling code as reading leaves it (the new base's "+33" is read as "33").
  s.Cote.Configuration()->SetIndicatifSMSDefaut("33");
  const QByteArray ecrit = s.EcrireSection();
  int position = 0;
  for (const char* nom : {"TPS", "DP", "LIBH", "LIBS", "SIT", "STPR", "CFG", "PRMARCHV", "PRMSAUV", "PRMSAUVMONO",
                          "PRMEXPICAL", "PRMEXPVELMARA", "PRMEXPSQL", "PRMEXPTXT", "PRMIMPTXT", "PRMIMPSQL",
                          "ModifTraduction", "INDISPO", "PROPRIETES", "Notation"}) {
    SCOPED_TRACE(nom);
    // The name is searched with its count in front. "PRMSAUV" then cannot be found inside
    // "PRMSAUVMONO", whose count is 11 and not 7.
    const int trouve = int(ecrit.indexOf(ONPK().T(nom).o, position));
    // indexOf gives -1 for a name that is absent or stands before the previous block, so this
    // checks presence and order together.
    ASSERT_GE(trouve, position);
    position = trouve + 1;
  }
  // The marker follows "PRMIMPSQL": the next block is "ModifTraduction".
  EXPECT_NE(ecrit.indexOf(ONPK().Canary().T("ModifTraduction").o), -1);
  // 4 bytes of count and 3 letters: the section starts directly with its first block, without the
  // 24 bytes that stand before it in files below 11.
  EXPECT_EQ(ecrit.left(7), ONPK().T("TPS").o);

  TStandParametresNetBaseKS relu;
  int64_t reste = -1;
  EXPECT_EQ(relu.LireSection(ecrit, &reste), "");
  EXPECT_EQ(reste, 0);
  EXPECT_EQ(HexaNPK(relu.EcrireSection()), HexaNPK(ecrit));
}

TEST(NetParametresKS, UnFichierDUneVersionUlterieureEstRefuse) {
  // The version of the program that reads, given apart from that of the file so that the test does
  // not change with the current version.
  const TypeVersion programme{12, 0, 2, 0};
  struct {
    TypeVersion Fichier;
    bool Refuse;
    bool Offre;
  } const cas[] = {{{12, 0, 5, 0}, true, true}, {{12, 1, 0, 0}, true, false}, {{12, 0, 2, 7}, false, false}};
  for (const auto& c : cas) {
    SCOPED_TRACE(c.Fichier.EnChaine(".", 0).toStdString());
    TStandParametresNetBaseKS s(c.Fichier, programme);
    // Written by an ordinary stand, so the bytes are good in all three cases and only the version
    // given for the file can cause a refusal.
    const QByteArray section = [&] {
      TStandParametresNetBaseKS ecrivain;
      return ecrivain.EcrireSection();
    }();
    const QByteArray avant = s.ImagesJeux();
    try {
      TStandParametresNetBaseKS::Lu(section, [&](IFormatter* f) {
        // The exception is caught inside the function given to Lu, so that its type and its values
        // can be checked before Lu sees an error.
        try {
          TNetFichierParametresKS::LireSection(*s.NetBase, f);
          // Reached only when the reading has not thrown.
          EXPECT_FALSE(c.Refuse);
        } catch (const EExceptionAbandonLectureVersionUlterieure& e) {
          EXPECT_TRUE(c.Refuse);
          EXPECT_EQ(e.CommandeMAJ(), c.Offre);
          EXPECT_EQ(e.VersionLue(), c.Fichier);
        }
      });
    } catch (...) {
      // Any other exception is a failure of this case, but the remaining cases still run.
      ADD_FAILURE();
    }
    if (c.Refuse) {
      EXPECT_EQ(s.ImagesJeux(), avant);
    }
  }
}

}  // namespace
}  // namespace ks
