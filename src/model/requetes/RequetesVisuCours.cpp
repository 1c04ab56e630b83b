/*
 * Builds the texts shown for course durations, dates, subjects and typologies, for cancellations
 * and for whoever made a change, and turns typed marks into their 16-bit value. Course and
 * cancellation labels read a row, then pass the number it holds to the display query or table
 * concerned. Durations all end in LibelleDureeDemiPlaces, which counts in half-places and depends
 * on the grid's places per hour. Where a row is fetched through RangeeOuNil, a missing one gives
 * the empty text. The only explicit throw is in NoteDepuisTexte, for a number a mark cannot hold.
 */
#include "model/requetes/RequetesVisuCours.h"

#include <array>
#include <cmath>
#include <utility>

#include "core/objects/ChainesRessources.h"
#include "core/objects/Exception.h"
#include "core/text/Collation.h"
#include "core/text/ReglagesRegionaux.h"
#include "core/text/RoutinesTexte.h"
#include "model/calendrier/Calendrier.h"
#include "model/calendrier/MethodesDomaine.h"
#include "model/parametres/TempsGrille.h"
#include "model/requetes/ParcoursCle.h"
#include "model/requetes/RequetesParametresTemps.h"
#include "model/requetes/RequetesVisuIndividu.h"
#include "model/tables/ChampsTables.h"
#include "model/tables/TableKS_AnnulationCours.h"
#include "model/tables/TableKS_CopieUtilisateur.h"
#include "model/tables/TableKS_Cours.h"
#include "model/tables/TableKS_Devoir.h"
#include "model/valeurs/ValeursNote.h"

namespace ks {

// The mark wordings below are both shown and recognised: NoteDepuisTexte compares typed text with
// the same strings, so changing one also changes what can be entered.
KS_CHAINE_RESSOURCE(RequetesVisuCours, UniteHeure, "h")
KS_CHAINE_RESSOURCE(RequetesVisuCours, EnseignantInconnu, "Enseignant inconnu")
KS_CHAINE_RESSOURCE(RequetesVisuCours, NoteAbsent, "Abs")
KS_CHAINE_RESSOURCE(RequetesVisuCours, NoteDispense, "Disp")
KS_CHAINE_RESSOURCE(RequetesVisuCours, NoteNonNote, "N.Not")
KS_CHAINE_RESSOURCE(RequetesVisuCours, NoteInapte, "Inap")
KS_CHAINE_RESSOURCE(RequetesVisuCours, NoteNonRendu, "N.Rdu")
KS_CHAINE_RESSOURCE(RequetesVisuCours, NoteHorsLimites, "'%s' n'est pas une note correcte")

namespace {

// The minutes of the half-places left over an hour, by places an hour.
QString MinutesDemiPlacesVisu(int32_t APlacesParHeure, uint32_t AReste) {
  // Indexed by half-place without a bounds check, so AReste must stay below twice APlacesParHeure;
  // the caller's modulo ensures it. Six places an hour make twelve steps of 5 minutes.
  static const std::array<const char*, 12> six = {"00", "05", "10", "15", "20", "25",
                                                  "30", "35", "40", "45", "50", "55"};
  // A half-place lasts 7.5 minutes here and the half minute is dropped: three of them, 22.5
  // minutes, show as "22".
  static const std::array<const char*, 8> quatre = {"00", "07", "15", "22", "30", "37", "45", "52"};
  static const std::array<const char*, 4> deux = {"00", "15", "30", "45"};
  switch (APlacesParHeure) {
    case 6: return QLatin1String(six[AReste]);
    case 4: return QLatin1String(quatre[AReste]);
    case 2: return QLatin1String(deux[AReste]);
    default: return QLatin1String(AReste ? "30" : "00");
  }
}

// ADecimal with a blank between groups of three digits from the right.
QString GrouperChiffresVisu(const QString& ADecimal) {
  QString texte;
  for (qsizetype i = 0; i < ADecimal.size(); ++i) {
    // A blank goes in where the digits left are a multiple of three: for "12345" that is at index
    // 2, giving "12 345". The test on i keeps "123" from starting with a blank.
    if (i > 0 && (ADecimal.size() - i) % 3 == 0) texte += u' ';
    texte += ADecimal[i];
  }
  return texte;
}

}  // namespace

// --- durations ------------------------------------------------------------------

QString TRequetesVisuParametresTemps::LibelleDureeDemiPlaces(uint32_t ADemiPlaces, bool AGroupe,
                                                            const QString& AUnite) const {
  const int32_t p = FTemps.Temps().GetPlacesParHeure();
  // Only these grids have a minutes table. Any other value gives the empty text, which also keeps
  // a zero from reaching the divisions below.
  if (p != 1 && p != 2 && p != 4 && p != 6) return QString();
  const uint32_t parHeure = uint32_t(2 * p);
  QString heures = QString::number(ADemiPlaces / parHeure);
  if (AGroupe) heures = GrouperChiffresVisu(heures);
  // With 4 places an hour, 13 half-places give 13 / 8 = 1 hour and a remainder of 5, hence "1h37".
  // An empty AUnite selects the default "h".
  const QString texte = heures + (AUnite.isEmpty() ? RequetesVisuCours_RS_UniteHeure() : AUnite) +
                        MinutesDemiPlacesVisu(p, ADemiPlaces % parHeure);
  // A single-digit hour gets a leading blank, so " 1h37" is as wide as "12h37". Callers therefore
  // receive text that may start with a space.
  return heures.size() == 1 ? u' ' + texte : texte;
}

QString TRequetesVisuParametresTemps::LibelleDuree(uint32_t ADemiPlaces, const QString& AUnite) const {
  return LibelleDureeDemiPlaces(ADemiPlaces, false, AUnite);
}

// --- courses ------------------------------------------------------------------

QString TRequetesVisuCours::LibelleDuree(uint32_t ACours) const {
  const TypeCours& cours = FCours.Lire(ACours);
  // Duree is in places and the label counts half-places, hence the doubling, done in 64 bits
  // before narrowing. The empty unit selects "h".
  return FVisuTemps.LibelleDuree(uint32_t(2 * int64_t(cours.Duree)), QString());
}

QString TRequetesVisuCours::LibelleModifiant(const TypeModifiant& AModifiant,
                                             const TypeParametresAffichage& AOptions) const {
  switch (AModifiant.Genre) {
    case TypeGenreModifiant::dmUtilisateur: return FCopies.NomComplet(AModifiant.Numero);
    case TypeGenreModifiant::dmRessource: {
      // An empty label, whatever the cause, is replaced by the unknown-teacher text. The user
      // branch above has no such fallback, and other kinds give the empty text.
      const QString libelle = FVisuProfesseur.Libelle(AModifiant.Numero, AOptions, QStringLiteral(" - "));
      return libelle.isEmpty() ? RequetesVisuCours_RS_EnseignantInconnu() : libelle;
    }
    default: return QString();
  }
}

// A course that is not placed shows its placed weeks (its potential weeks
// when it has none) between the first and the last working day; a placed
// course its placed weeks on the day of its place. Either within ASemaines.
QString TRequetesVisuCours::LibelleDates(uint32_t ACours, const TypeDomaine& ASemaines,
                                         const QString& AFormatDate) const {
  const TypeCours& cours = FCours.Lire(ACours);
  ITempsGrille& temps = FTemps.Temps();
  if (cours.Place == temps.GetNonPlace()) {
    // Emptiness is tested before the intersection with ASemaines: a course whose placed weeks all
    // lie outside ASemaines does not fall back to its potential weeks.
    const TypeDomaine& domaine = cours.DomaineCours.EstVide() ? cours.DomainePotentiel : cours.DomaineCours;
    const TJoursOuvres& jours = temps.JoursOuvres();
    return TMethodesDomaineKS::ToStrDatesKS(domaine * ASemaines, temps.PremiereDate(), jours.RecupererLePremierJour(),
                                            jours.RecupererLeDernierJour(), AFormatDate);
  }
  // The same day is passed as both first and last, which narrows the range to the day of the
  // place. Potential weeks are not consulted here, even if DomaineCours is empty.
  const int32_t jour = FTemps.JourKSDePlace(cours.Place);
  return TMethodesDomaineKS::ToStrDatesKS(cours.DomaineCours * ASemaines, temps.PremiereDate(), jour, jour,
                                          AFormatDate);
}

QString TRequetesVisuCours::LibelleTypologie(uint32_t ACours) const {
  const TypeCours* cours = RangeeOuNil(FCours, ACours);
  // The true argument asks for the empty text, not the table's default one, when the typology is
  // not filled in.
  return cours ? FVisuTypologie.Libelle(cours->NumeroTypologie, true) : QString();
}

QString TRequetesVisuCours::LibelleMatiere(uint32_t ACours, const TypeParametresAffichage& AOptions) const {
  const TypeCours* cours = RangeeOuNil(FCours, ACours);
  return cours ? FVisuMatiere.Libelle(cours->NumeroMatiere, AOptions, QStringLiteral(" - ")) : QString();
}

// --- cancellations --------------------------------------------------------------

QString TRequetesVisuAnnulationCours::LibelleTypologie(uint32_t AAnnulation) const {
  const TypeAnnulationCours* annulation = RangeeOuNil(FAnnulations, AAnnulation);
  return annulation ? FVisuTypologie.Libelle(annulation->NumeroTypologie, true) : QString();
}

QString TRequetesVisuAnnulationCours::LibelleMotif(uint32_t AAnnulation) const {
  const TypeAnnulationCours* annulation = RangeeOuNil(FAnnulations, AAnnulation);
  // Two lookups in a row: the reason is sought only if the cancellation exists, and a miss at
  // either step ends in the empty text.
  const TypeMotifAnnulation* motif = annulation ? RangeeOuNil(FMotifs, annulation->NumeroMotifAnnulation) : nullptr;
  return motif ? motif->Libelle : QString();
}

// --- marks ----------------------------------------------------------------------

QString TRequetesVisuCPCalculMoyenne::LibelleAbsent() { return RequetesVisuCours_RS_NoteAbsent(); }
QString TRequetesVisuCPCalculMoyenne::LibelleDispense() { return RequetesVisuCours_RS_NoteDispense(); }
QString TRequetesVisuCPCalculMoyenne::LibelleNonNote() { return RequetesVisuCours_RS_NoteNonNote(); }
QString TRequetesVisuCPCalculMoyenne::LibelleInapte() { return RequetesVisuCours_RS_NoteInapte(); }
QString TRequetesVisuCPCalculMoyenne::LibelleNonRendu() { return RequetesVisuCours_RS_NoteNonRendu(); }
// The starred forms, "Abs*" and "N.Rdu*", stand for an absence or unreturned work counted as zero;
// NoteDepuisTexte reads them back as 0.
QString TRequetesVisuCPCalculMoyenne::LibelleAbsentZero() { return LibelleAbsent() + u'*'; }
QString TRequetesVisuCPCalculMoyenne::LibelleNonRenduZero() { return LibelleNonRendu() + u'*'; }

// The order of the tests matters: empty text, then the special wordings, then the starred ones,
// and only what remains is parsed as a number.
uint16_t TRequetesVisuCPCalculMoyenne::NoteDepuisTexte(const QString& ATexte) {
  if (ATexte.isEmpty()) return 65534;
  const std::array<std::pair<QString, uint16_t>, 5> speciales = {{{LibelleAbsent(), NoteAbsent},
                                                                  {LibelleDispense(), NoteDispense},
                                                                  {LibelleNonNote(), NoteNonNote},
                                                                  {LibelleInapte(), NoteInapte},
                                                                  {LibelleNonRendu(), NoteNonRendu}}};
  for (const auto& [texte, note] : speciales)
    if (ComparerTextes(ATexte, texte) == 0) return note;
  // These must match exactly, case included, unlike the wordings above, which go through
  // ComparerTextes.
  if (ATexte == LibelleAbsentZero() || ATexte == LibelleNonRenduZero()) return 0;
  // The number is read under the user's format settings, so the decimal separator expected follows
  // them.
  const double reel = StrToFloat(ATexte, FormatSettingsUtilisateur());
  // The value is encoded, decoded again and compared with what was typed. 12.349 cut to 12.34
  // differs by 0.009 and passes; the tolerance slightly exceeds 0.01 to absorb floating-point
  // error.
  const uint16_t note = uint16_t(ReelEnValeurNote(reel));
  // A mark holds 127.99 at most: a larger number would come back as another
  // mark (its whole part cut to a byte, the sign bit taken by it), so it is
  // refused rather than stored wrong. The hundredths are cut by less than 0.01.
  if (std::fabs(ValeurNoteEnReel(int16_t(note)) - reel) > 0.0100001)
    throw EConvertError(Format(RequetesVisuCours_RS_NoteHorsLimites(), ATexte));
  return note;
}

KS_CLASSE_DEFINIE(TRequetesVisuParametresTemps)
KS_CLASSE_DEFINIE(TRequetesVisuCours)
KS_CLASSE_DEFINIE(TRequetesVisuAnnulationCours)
KS_CLASSE_DEFINIE(TRequetesVisuCPCalculMoyenne)

}  // namespace ks
