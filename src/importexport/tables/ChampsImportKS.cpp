/*
 * Turns the cells of an import into values the planning base can take, correcting or refusing
 * those that do not fit. A SetFrom stores the cell in FVal and may derive more from it, such as a
 * user, the parts of a designation or a fraction; the other methods read that result, so SetFrom
 * comes first. A bad value is thrown as a status or, where the field allows it, replaced under
 * AAutoCorrection. Promotion designations share one parser and one length check. Families and
 * weights are then searched for in the base, and created when absent.
 */
#include "importexport/tables/ChampsImportKS.h"

#include <cmath>
#include <numeric>

#include "core/objects/ChainesRessources.h"
#include "core/text/RoutinesTexte.h"
#include "importexport/engine/StatutsImport.h"
#include "importexport/tables/AppelProtege.h"
#include "importexport/tables/ReferencesImport.h"
#include "model/base/BaseXiKS.h"
#include "model/calendrier/MethodesDomaine.h"
#include "model/parametres/TempsGrille.h"
#include "model/services/DroitsServiceKS.h"
#include "model/services/FonctionsClientServices.h"
#include "model/tables/TableKS_CopieUtilisateur.h"
#include "model/tables/TableKS_Ponderation.h"

namespace ks {

// The %s receives the full name of the current user, who takes the place of the unknown one.
KS_CHAINE_RESSOURCE(ChampsImportKS, UtilisateurInconnu, "Cet utilisateur est inconnu, il sera remplacé par %s.")
KS_CHAINE_RESSOURCE(ChampsImportKS, DroitsInsuffisants, "Vos droits sont insuffisants.")
KS_CHAINE_RESSOURCE(ChampsImportKS, FormatDomaine, "Erreur de format pour un domaine ou domaine vide \"%s\"")
KS_CHAINE_RESSOURCE(ChampsImportKS, FamilleARenommer, "A renommer")

namespace {

constexpr int32_t cLgMaxResteDesignation = 255;
// Limit of a family's and of a sub-family's name. AssocierValeurFamille cuts to it before
// searching, so the same long name read twice leads to the same record.
constexpr int32_t cLgFamilleKS = 30;

// The text between the first "<" and the first ">" of ATexte (which begins
// with "<" and holds a ">"), and the rest after that ">" (255 characters at
// most), both trimmed.
void SeparerChevrons(const QString& ATexte, QString& ADedans, QString& AReste) {
  // With "<TS><Groupes>T1" the brackets are at 0 and 3: the inside is "TS" and the rest
  // "<Groupes>T1", which the caller can split again in the same way.
  const qsizetype ouvre = ATexte.indexOf(u'<');
  const qsizetype ferme = ATexte.indexOf(u'>');
  ADedans = Trim(ATexte.mid(ouvre + 1, ferme - ouvre - 1));
  // The cut comes before the trim, so blanks right after the ">" count among the 255 characters.
  AReste = Trim(ATexte.mid(ferme + 1, cLgMaxResteDesignation));
}

// Tests for both brackets because SeparerChevrons relies on them; "<TS" without a ">" is therefore
// taken as plain text.
bool CommenceParChevron(const QString& ATexte) { return ATexte.startsWith(u'<') && ATexte.contains(u'>'); }

// Places an hour of the base's grid; 1 when it gives none.
int32_t PlacesParHeure(TBaseXiKS& ABase) {
  // The result is never zero, since the duration field divides by it.
  ITempsGrille* temps = ABase.ParametresTemps();
  const int32_t places = temps ? temps->GetPlacesParHeure() : 0;
  return places > 0 ? places : 1;
}

// The parts of ADesignation over their limits, cut (AAutoCorrection) or
// named in AMessages, in the order promotion, partition, partie. A Classe is
// named by AValeur, the whole value.
void ControlerParties(TypeDesignationPromotion& ADesignation, int32_t ALgPromotion, int32_t ALgPartition,
                      int32_t ALgPartie, bool AAutoCorrection, QStringList& AMessages) {
  // A part exactly at its limit passes. Under correction nothing is added to AMessages, so an
  // empty list means either that all fitted or that the excess was cut.
  auto controler = [&](QString& APartie, int32_t ALongueur) {
    if (APartie.size() <= ALongueur) return;
    if (AAutoCorrection)
      APartie = CouperTexteChamp(APartie, ALongueur);
    else
      AMessages.append(Format(StatutsImport_RS_ChaineTropLongue(), APartie, ALongueur));
  };
  using enum TypeGenreRessource;
  // Only the parts that the genre uses are measured, without their brackets: an option has no
  // partition to check.
  switch (ADesignation.Genre) {
    case Groupe: controler(ADesignation.Groupe, ALgPromotion); break;
    case Classe: controler(ADesignation.Diplome, ALgPromotion); break;
    case TD:
      controler(ADesignation.Diplome, ALgPromotion);
      controler(ADesignation.Partition, ALgPartition);
      controler(ADesignation.Partie, ALgPartie);
      break;
    case Option:
      controler(ADesignation.Diplome, ALgPromotion);
      controler(ADesignation.Partie, ALgPartie);
      break;
    default: break;
  }
}

// The code column's rule: a value without brackets read as another genre
// than the name column's is taken whole as the part of AGenreNom.
void AppliquerGenreDuNom(const QString& AValeur, TypeGenreRessource AGenreNom, TypeDesignationPromotion& A) {
  // A code "T1" beside a name read as a TD becomes the Partie "T1" with an empty Diplome. A code
  // that holds "[" or "<" states its own genre and keeps the parts already read.
  if (AGenreNom == A.Genre || AValeur.contains(u'[') || AValeur.contains(u'<')) return;
  A.Diplome.clear();
  A.Genre = AGenreNom;
  using enum TypeGenreRessource;
  switch (AGenreNom) {
    case Groupe: A.Groupe = AValeur; break;
    case Classe: A.Diplome = AValeur; break;
    case TD:
    case Option: A.Partie = AValeur; break;
    default: break;
  }
}

}  // namespace

// Reads the notation of the promotion columns. "[G1]" is a group G1; "<TS>Latin" an option Latin
// of TS; "<TS><Groupes>T1" the TD T1 of the partition Groupes. Any other text goes whole into
// Diplome and keeps the default genre.
void DecomposerDesignationPromotion(const QString& ATexte, TypeDesignationPromotion& ADesignation) {
  // Starts from a blank designation, so no part of an earlier value remains in a member this text
  // does not fill.
  ADesignation = TypeDesignationPromotion{};
  const QString texte = Trim(ATexte);
  using enum TypeGenreRessource;
  if (texte.startsWith(u'[')) {
    ADesignation.Genre = Groupe;
    QString groupe = texte;
    // Only the first bracket of each kind is removed, and a missing "]" is accepted: "[G1" also
    // gives G1. Diplome keeps the text with its brackets.
    groupe.remove(groupe.indexOf(u'['), 1);
    if (const qsizetype ferme = groupe.indexOf(u']'); ferme >= 0) groupe.remove(ferme, 1);
    ADesignation.Groupe = Trim(groupe);
    ADesignation.Diplome = texte;
    return;
  }
  if (!CommenceParChevron(texte)) {
    ADesignation.Diplome = texte;
    return;
  }
  QString reste;
  SeparerChevrons(texte, ADesignation.Diplome, reste);
  // A second pair of brackets makes a TD. If it is not closed, as in "<TS><Groupes", the text is
  // an option whose Partie is "<Groupes".
  if (CommenceParChevron(reste)) {
    ADesignation.Genre = TD;
    SeparerChevrons(reste, ADesignation.Partition, ADesignation.Partie);
  } else {
    ADesignation.Genre = Option;
    ADesignation.Partie = reste;
  }
}

// ---------------------------------------------------------------------------

TChampImportStringBaseXiKS::TChampImportStringBaseXiKS(TBaseXiKS& ABase, int32_t ALgMin, int32_t ALgMax,
                                                       bool AObligatoire, const QString& ANom)
    : TChampImportString(ANom, AObligatoire, ALgMax, ALgMin), FBaseXiKS(&ABase) {}

// Finds the user named by the cell. An administrator may name any known user; others may name only
// themselves. An unknown name becomes the current user under correction and is thrown otherwise.
void TChampImportProprietaireKS::SetFrom(const QVariant& AVal, const TOptionsFormatImportExport& AFormat,
                                         bool AAutoCorrection) {
  using enum TypeSolutionErreurImportation;
  TChampImportStringBaseXiKS::SetFrom(AVal, AFormat, AAutoCorrection);
  // Cleared before anything can return or throw, so a refused or empty cell never keeps the user
  // of the previous line.
  FUser = 0;
  if (FVal.isEmpty()) return;
  TXiCopieUtilisateur* copies = FBaseXiKS->XiCopieUtilisateur();
  // The first blank separates the two names: "A B C" is searched as name "A" and first name "B C",
  // and a single word as a name without first name.
  const qsizetype blanc = FVal.indexOf(u' ');
  const QString nom = blanc < 0 ? FVal : FVal.left(blanc);
  const QString prenom = blanc < 0 ? QString() : FVal.mid(blanc + 1);
  const uint32_t trouve = copies->NumeroCopieParNomPrenom(nom, prenom);
  const uint32_t courant = copies->NumeroCopieUtilisateurCourant();
  auto remplacerParCourant = [&] {
    if (!AAutoCorrection)
      throw EExceptionImportStatut(SEI_Modification, FVal, ChampsImportKS_RS_UtilisateurInconnu(),
                                   copies->NomComplet(courant));
    // Only the number changes; FVal keeps the text that was read.
    FUser = courant;
  };
  const bool administrateur =
      Nouveau<TDroitsServiceKS>(FBaseXiKS->GestionUtilisateurConnecte(), FBaseXiKS)->EstAdministrateurServeur();
  if (administrateur) {
    if (trouve == 0)
      remplacerParCourant();
    else
      FUser = trouve;
    return;
  }
  // Reached by users who are not administrators: naming oneself is accepted without any further
  // right.
  if (trouve == courant) {
    FUser = trouve;
    return;
  }
  // Another known user is refused even under AAutoCorrection, so the line is not silently given to
  // someone else.
  if (trouve != 0) throw EExceptionImportStatut(SEI_AIgnorer, FVal, ChampsImportKS_RS_DroitsInsuffisants());
  remplacerParCourant();
}

// A text whose user was not resolved has FUser at 0 and does not count as filled.
bool TChampImportProprietaireKS::ValeurEstRenseignee() const { return FVal != FValDefaut && FUser != 0; }

// Parses FVal anew at each call. A text that gives nothing and has no "[" is tried once more
// within brackets, so "1,2" is also read as "[1,2]".
TypeDomaine TChampImportDomaineKS::GetDomaine() const {
  ITempsGrille* temps = FBaseXiKS->ParametresTemps();
  const TDateTime premiere = temps ? temps->PremiereDate() : TDateTime();
  TypeDomaine domaine = TMethodesDomaine::CreerDepuisStrDomaine(FVal, false, premiere);
  if (domaine.EstVide() && FVal != QStringLiteral("[]") && !FVal.isEmpty() && !FVal.contains(u'['))
    domaine = TMethodesDomaine::CreerDepuisStrDomaine(u'[' + FVal + u']', false, premiere);
  return domaine;
}

void TChampImportDomaineKS::SetFrom(const QVariant& AVal, const TOptionsFormatImportExport& AFormat,
                                    bool AAutoCorrection) {
  TChampImportStringBaseXiKS::SetFrom(AVal, AFormat, AAutoCorrection);
  // The list separator of the format becomes a comma before parsing: with ";" a cell "1;2" is read
  // as "1,2".
  if (!AFormat.SeparateurListe().isNull()) FVal.replace(AFormat.SeparateurListe(), u',');
  // An empty cell or "[]" is a legitimate empty domain; any other text that yields no week is an
  // error, which AAutoCorrection does not change.
  if (FVal.isEmpty() || FVal == QStringLiteral("[]")) return;
  if (GetDomaine().EstVide())
    throw EExceptionImportStatut(TypeSolutionErreurImportation::SEI_PasDeSolution, FVal,
                                 ChampsImportKS_RS_FormatDomaine(), FVal);
}

// ---------------------------------------------------------------------------

TChampImportDureeKS::TChampImportDureeKS(TBaseXiKS& ABase, bool AObligatoire, const QString& ANom)
    : TChampImportDuree(ANom, AObligatoire) {
  FValMin = TypeDuree(0);
  // The upper bound is 180000000 seconds, or 50000 hours.
  FValMax = DureeDepuisUnites(86400.0, 180000000);
  // Length of one place: 4 places an hour give 900 seconds. The division is between integers, so 7
  // places give 514 seconds, and more than 3600 places would give zero, hence the tests on this
  // field below.
  FDureePasHoraire = DureeDepuisUnites(86400.0, 3600 / PlacesParHeure(ABase));
}

int32_t TChampImportDureeKS::GetEnNombreDePlaces() const {
  if (!ValeurEstRenseignee() || FVal.EstNAN()) return 0;
  if (!(FDureePasHoraire > 0.0)) return 0;
  // Rounds to the nearest place: with 900 seconds a place, 1h30 is 6 places and 1h35, 6.33, is 6
  // as well.
  return int32_t(Round(FVal / FDureePasHoraire));
}

void TChampImportDureeKS::SetMaxEnNombreDePlaces(int32_t ANombre) {
  // Replaces the constructor's upper bound: 8 places of 900 seconds allow two hours. Without a
  // usable place length the earlier bound stays.
  if (FDureePasHoraire > 0.0) FValMax = FDureePasHoraire * double(ANombre);
}

// ---------------------------------------------------------------------------

TChampImportFamillesKS::TChampImportFamillesKS(TBaseXiKS& ABase, const QString& ANom, bool AObligatoire,
                                               TypeGenreFamilles AGenre)
    : TChampImportFamille(ANom, AObligatoire, cLgFamilleKS, cLgFamilleKS), FBaseXiKS(&ABase), FGenre(AGenre) {}

// Links the resource to the sub-family named by AValeur, creating what is absent. Each step needs
// the number found by the one before, so the order is family, sub-family, relation, and a number
// of 0 stops the chain.
void TChampImportFamillesKS::AssocierValeurFamille(const QString& AValeur, uint32_t ARessource) {
  QString famille, sousFamille;
  SeparerFamille(AValeur, famille, sousFamille);
  // Without a sub-family there is nothing to link, and no family is created for it. A sub-family
  // without family goes under the stand-by name instead.
  if (sousFamille.isEmpty()) return;
  if (famille.isEmpty()) famille = ChampsImportKS_RS_FamilleARenommer();
  famille = CouperTexteChamp(famille, cLgFamilleKS);
  sousFamille = CouperTexteChamp(sousFamille, cLgFamilleKS);
  bool cree = false;
  const uint32_t numeroFamille = ChercherOuCreerFamille(*FBaseXiKS, famille, FGenre, cree);
  if (cree) ++FNbCreationFamille;
  if (numeroFamille == 0) return;
  const uint32_t numeroSousFamille = ChercherOuCreerSousFamille(*FBaseXiKS, sousFamille, numeroFamille, FGenre, cree);
  if (cree) ++FNbCreationSousFamille;
  if (numeroSousFamille == 0) return;
  ChercherOuCreerRelationFamille(*FBaseXiKS, numeroFamille, numeroSousFamille, ARessource, cree, FGenre);
}

// ---------------------------------------------------------------------------

TChampImportDiplomeKS::TChampImportDiplomeKS(const QString& ANom, bool AObligatoire, int32_t ALgMax)
    : TChampImportString(ANom, AObligatoire), FLgMaxDesignation(ALgMax) {}

// The parts are reset together with FVal, or they would outlive the value they were read from.
void TChampImportDiplomeKS::InitialiserValeur() {
  TChampImportString::InitialiserValeur();
  FDesignation = TypeDesignationPromotion{};
}

// Brackets alone, such as "<>" or "[]", name nothing: the text is stripped of them before it is
// compared with the default.
bool TChampImportDiplomeKS::ValeurEstRenseignee() const {
  QString nu = FVal;
  for (const QChar c : {u'<', u'>', u'[', u']'}) nu.remove(c);
  return Trim(nu) != FValDefaut;
}

void TChampImportDiplomeKS::SetFrom(const QVariant& AVal, const TOptionsFormatImportExport& AFormat,
                                    bool AAutoCorrection) {
  using enum TypeSolutionErreurImportation;
  if (EnFormatTexte(AFormat)) FVal = AVal.toString();
  // Kept as read, so that the status thrown at the end shows the original cell and not the trimmed
  // one.
  const QString source = FVal;
  // The generic checks, the blanks and the length being this field's own.
  const bool avecTrim = FTrim;
  // Trimming is switched off during the generic check and done below instead. The flag belongs to
  // the field and serves the next lines too, so it is restored on both the normal and the throwing
  // path.
  FTrim = false;
  try {
    ControlerValeur(AAutoCorrection);
  } catch (...) {
    FTrim = avecTrim;
    throw;
  }
  FTrim = avecTrim;
  if (FTrim) {
    const QString rogne = Trim(FVal);
    if (rogne != FVal) {
      // Thrown before the text is split, so FDesignation is not updated from a cell refused for
      // its blanks.
      if (!AAutoCorrection) throw EExceptionImportExportTrim(SEI_Modification, FVal);
      FVal = rogne;
    }
  }
  DecomposerDesignationPromotion(FVal, FDesignation);
  QStringList messages;
  // The parts are measured only when the whole text is over the limit, and a limit of 0 turns the
  // check off. Correction cuts the parts in FDesignation; FVal keeps the full text.
  if (FLgMaxDesignation > 0 && FVal.size() > FLgMaxDesignation)
    ControlerParties(FDesignation, cLgMaxPromotionDesignation, cLgMaxPartitionDesignation, cLgMaxPartieDesignation,
                     AAutoCorrection, messages);
  if (!messages.isEmpty())
    throw EExceptionImportStatut(SEI_Modification, source, messages.join(SautDeLigneStatut()));
}

// Adjusts the parts already read by SetFrom, so it has to come after it, once the genre of the
// name column is known.
void TChampImportDiplomeKS::PreparerValeurCode(TypeGenreRessource AGenreNom) {
  AppliquerGenreDuNom(FVal, AGenreNom, FDesignation);
}

// ---------------------------------------------------------------------------

TChampImportPromotionsKS::TChampImportPromotionsKS(const QString& ANom, int32_t ALgMax, bool AObligatoire)
    : TChampImportListe(ANom, AObligatoire, ALgMax) {}

// Reads the list, then checks each item as a designation. Faults of all items are gathered and
// raised together at the end, rather than stopping at the first.
void TChampImportPromotionsKS::SetFrom(const QVariant& AVal, const TOptionsFormatImportExport& AFormat,
                                       bool AAutoCorrection) {
  const bool avecBlancs = FAvecBlancAutorise;
  // Blank items are let through while the list is read and removed after the loop if the field
  // does not accept them.
  FAvecBlancAutorise = true;
  LireListe(AVal, AFormat, AAutoCorrection, false);
  FAvecBlancAutorise = avecBlancs;
  QStringList messages;
  if (FTailleMax > 0) {
    for (QString& item : FVal) {
      TypeDesignationPromotion d;
      DecomposerDesignationPromotion(item, d);
      QStringList parties;
      // This first pass only measures. With a limit of 3, "[ABC]" passes and "[ABCD]" does not, as
      // brackets do not count.
      ControlerParties(d, FTailleMax, cLgMaxPartitionDesignation, FTailleMax, false, parties);
      if (parties.isEmpty()) continue;
      if (!AAutoCorrection) {
        messages.append(parties);
        continue;
      }
      ControlerParties(d, FTailleMax, cLgMaxPartitionDesignation, FTailleMax, true, parties);
      using enum TypeGenreRessource;
      // Writes the cut parts back in the notation they came from, because PreparerValeurs later
      // splits the item's text again.
      switch (d.Genre) {
        case Groupe: item = u'[' + d.Groupe + u']'; break;
        case Classe: item = d.Diplome; break;
        case Option: item = u'<' + d.Diplome + u'>' + d.Partie; break;
        case TD: item = u'<' + d.Diplome + QStringLiteral("><") + d.Partition + u'>' + d.Partie; break;
        default: break;
      }
    }
  }
  if (!FAvecBlancAutorise) FVal.removeAll(QString());
  LeverStatutsListe(TypeSolutionErreurImportation::SEI_Modification,
                    EnFormatTexte(AFormat) ? AVal.toString() : QString(), messages);
}

void TChampImportPromotionsKS::PreparerValeurs(int32_t APosition) {
  // A position outside the list gives a blank designation, not the one of the previous item.
  if (APosition < 0 || APosition >= NbValeurs()) {
    FDesignation = TypeDesignationPromotion{};
    return;
  }
  DecomposerDesignationPromotion(FVal[APosition], FDesignation);
}

void TChampImportPromotionsKS::PreparerValeurCode(int32_t APosition, TypeGenreRessource AGenreNom) {
  PreparerValeurs(APosition);
  // The range is tested again before indexing, as PreparerValeurs returns normally on a bad
  // position. The item is trimmed because it may be stored whole as a part.
  if (APosition >= 0 && APosition < NbValeurs()) AppliquerGenreDuNom(Trim(FVal[APosition]), AGenreNom, FDesignation);
}

// ---------------------------------------------------------------------------

void TChampImportPonderationKS::SetFrom(const QVariant& AVal, const TOptionsFormatImportExport& AFormat,
                                        bool AAutoCorrection) {
  // Reset first: a fraction from an earlier line would otherwise be used in place of this line's
  // number.
  FEstUneFraction = false;
  const QString texte = EnFormatTexte(AFormat) ? AVal.toString() : QString();
  const qsizetype barre = texte.indexOf(u'/');
  if (!EnFormatTexte(AFormat) || barre < 0) {
    TChampImportDouble::SetFrom(AVal, AFormat, AAutoCorrection);
    return;
  }
  int32_t numerateur = 0, denominateur = 0;
  // "1/3" keeps 1 and 3 beside the quotient, so the exact fraction is not lost to rounding. A part
  // that is not an integer, or a zero denominator, sends the whole text to the ordinary number
  // reading.
  if (TryStrToInt(Trim(texte.left(barre)), numerateur) &&
      TryStrToInt(Trim(texte.mid(barre + 1, 255)), denominateur) && denominateur != 0) {
    FNumerateur = numerateur;
    FDenominateur = denominateur;
    FVal = double(numerateur) / double(denominateur);
    FEstUneFraction = true;
  } else {
    TChampImportDouble::SetFrom(AVal, AFormat, AAutoCorrection);
  }
  // The bounds apply to the quotient: "-1/2" is refused while "-1/-2", 0.5, passes. An FValMax of
  // 0 means no upper bound.
  if (FVal < 0 || (FValMax > 0 && FVal > FValMax)) {
    const TFormatSettings& reglages = FormatSettings();
    if (!AAutoCorrection)
      throw EExceptionImportExportHorsBornes(TypeSolutionErreurImportation::SEI_ValeurDefaut, QStringLiteral("0"),
                                             FValMax > 0 ? FloatToStr(FValMax, reglages) : QString(), texte);
    FVal = FValDefaut;
    // The numerator and denominator still hold the refused fraction; without this the search would
    // use them and not the default value.
    FEstUneFraction = false;
  }
}

// Returns the number of the weight equal to the value read, creating it if needed, or 0 on
// failure. AEstCree is true only for a record created here.
uint32_t TChampImportPonderationKS::ChercherOuCreerUnePonderation(TBaseXiKS& ABase, bool& AEstCree) const {
  AEstCree = false;
  TXiPonderation* table = ABase.XiPonderation();
  // A plain number is taken in thousandths: 1.5 gives 1500/1000, reduced below to 3/2.
  int64_t numerateur = FEstUneFraction ? FNumerateur : Round(FVal * 1000.0);
  int64_t denominateur = FEstUneFraction ? FDenominateur : 1000;
  // The sign is carried by the numerator, so "-1/-2" and "1/2" make the same key.
  if (denominateur < 0) {
    numerateur = -numerateur;
    denominateur = -denominateur;
  }
  if (const int64_t pgcd = std::gcd(numerateur, denominateur); pgcd > 1) {
    numerateur /= pgcd;
    denominateur /= pgcd;
  }
  // Tested after the reduction, since a large value may fit only then: 5000000 starts as
  // 5000000000/1000 and reduces to 5000000/1.
  if (denominateur == 0 || numerateur > INT32_MAX || numerateur < INT32_MIN) return 0;
  TIndexComparaison<TypePonderation>* index = FEstUneFraction ? table->IndexValeur() : table->IndexValeurMilliemes();
  const TypePonderation cle{.Numerateur = int32_t(numerateur), .Denominateur = int32_t(denominateur)};
  if (const uint32_t trouve = index->Premier(cle, 1)) return trouve;
  // A refused creation is turned into an exception, so that refusals and errors both end as a
  // failed protected call and a result of 0.
  if (!AppelProtege([&] {
        if (!CreerPonderationClient(ABase, cle.Numerateur, cle.Denominateur)) throw Exception(QString());
      }))
    return 0;
  // The creation call gives no number here, so the new record is found again with the same key in
  // the same index.
  const uint32_t cree = index->Premier(cle, 1);
  AEstCree = cree != 0;
  return cree;
}

KS_CLASSE_DEFINIE(TChampImportStringBaseXiKS)
KS_CLASSE_DEFINIE(TChampImportProprietaireKS)
KS_CLASSE_DEFINIE(TChampImportDomaineKS)
KS_CLASSE_DEFINIE(TChampImportDureeKS)
KS_CLASSE_DEFINIE(TChampImportFamillesKS)
KS_CLASSE_DEFINIE(TChampImportDiplomeKS)
KS_CLASSE_DEFINIE(TChampImportPromotionsKS)
KS_CLASSE_DEFINIE(TChampImportPonderationKS)

// ---------------------------------------------------------------------------
// Password column

KS_CLASSE_DEFINIE(TChampImportMotDePasse)

namespace {
// The length is fixed at eight, so the mask does not reveal how long the password is.
const QString& MasqueMotDePasse() {
  static const QString masque(8, u'*');
  return masque;
}
}  // namespace

// Rethrows the length and blank faults with the mask in place of the text, keeping their proposed
// solution, so that the password does not appear in these statuses.
void TChampImportMotDePasse::SetFrom(const QVariant& AVal, const TOptionsFormatImportExport& AFormat,
                                     bool AAutoCorrection) {
  try {
    TChampImportString::SetFrom(AVal, AFormat, AAutoCorrection);
  } catch (const EExceptionImportExportChaineTropCourte& E) {
    // A password that is too short is dropped for the default; the two other faults leave FVal as
    // the base method left it.
    FVal = FValDefaut;
    throw EExceptionImportExportChaineTropCourte(E.Solution(), MasqueMotDePasse(), FLongueurMin);
  } catch (const EExceptionImportExportChaineTropLongue& E) {
    throw EExceptionImportExportChaineTropLongue(E.Solution(), MasqueMotDePasse(), FLongueurMax);
  } catch (const EExceptionImportExportTrim& E) {
    throw EExceptionImportExportTrim(E.Solution(), MasqueMotDePasse());
  }
}

// An empty password shows as empty, which lets a reader tell a missing one from a masked one.
QString TChampImportMotDePasse::StrValeur() const { return FVal.isEmpty() ? QString() : MasqueMotDePasse(); }

}  // namespace ks
