// The enumerations the parameter sets of a planning base store, and the
// small texts that go with them (currencies, grid labels, calling codes).
//
// Each enumeration is one byte in memory; a set writes it as a 32-bit
// Integer and keeps the low byte of what it reads (CadreParametresKS.h).
// Value names are what the SQL export writes ("FE_HeureFixe"): they come
// from the type descriptions (TypeInfo<T>()->NomsEnum) and are protocol.
//
// Threads: plain values and functions.
#pragma once

#include <QString>
#include <cstdint>

#include "core/types/TypeInfo.h"

namespace ks {

// The currency of hourly costs.
enum class TypeDevise : uint8_t { DCH_Euro, DCH_Dollar, DCH_LivreSterling, DCH_EuroEnLettres, DCH_FrancSuisse };
KS_TYPE_ENUM(TypeDevise, DCH_Euro, DCH_Dollar, DCH_LivreSterling, DCH_EuroEnLettres, DCH_FrancSuisse)

// Whether the labels of the grid are hours or sequences.
enum class TypeGenreLibelleGrille : uint8_t { glg_Horaire, glg_Sequence };
KS_TYPE_ENUM(TypeGenreLibelleGrille, glg_Horaire, glg_Sequence)

// When an automatic export or import runs.
enum class TypeFrequenceImportExport : uint8_t { FE_Fermeture, FE_Enregistrement, FE_HeureFixe, FE_IntervalleRegulier };
KS_TYPE_ENUM(TypeFrequenceImportExport, FE_Fermeture, FE_Enregistrement, FE_HeureFixe, FE_IntervalleRegulier)

// What the export to Velmara does with the groups it no longer exports.
enum class TypeGestionGroupeExportVersVelmara : uint8_t { GGEP_Suppression, GGEP_ConservationDansListeGroupe };
KS_TYPE_ENUM(TypeGestionGroupeExportVersVelmara, GGEP_Suppression, GGEP_ConservationDansListeGroupe)

// The encoding of an exported text file.
enum class TypeEncodageFichier : uint8_t { TEF_Utf8, TEF_Unicode, TEF_ANSI };
KS_TYPE_ENUM(TypeEncodageFichier, TEF_Utf8, TEF_Unicode, TEF_ANSI)

// The kinds of imported resources (one iCalendar export per kind).
enum class TypeGenreRessourceImp : uint8_t {
  ProfesseurImp, GroupeImp, ClasseImp, TDImp, OptionImp, PartieImp, SalleImp, EleveImp, ParentImp, PersonnelImp,
  RespEntrepriseImp, MaitreDeStageImp, ParticipantConseilImp, ResponsableImp, PresidentImp, AutreImp, MatiereImp,
  PartitionImp, AucunImp
};
KS_TYPE_ENUM(TypeGenreRessourceImp, ProfesseurImp, GroupeImp, ClasseImp, TDImp, OptionImp, PartieImp, SalleImp,
             EleveImp, ParentImp, PersonnelImp, RespEntrepriseImp, MaitreDeStageImp, ParticipantConseilImp,
             ResponsableImp, PresidentImp, AutreImp, MatiereImp, PartitionImp, AucunImp)

// The kinds of automatic text exports.
enum class TypeExportAsciiAutomatique : uint8_t {
  teaMatiere, teaEnseignant, teaGroupe, teaPromotion, teaSalle, teaEtudiant, teaCursus, teaCours, teaCalendrier,
  teaBaseStatutaire, teaMatieresPerso, teaParents, teaLogisticien, teaEntreprise, teaMaitreDeStage, teaStage
};
KS_TYPE_ENUM(TypeExportAsciiAutomatique, teaMatiere, teaEnseignant, teaGroupe, teaPromotion, teaSalle, teaEtudiant,
             teaCursus, teaCours, teaCalendrier, teaBaseStatutaire, teaMatieresPerso, teaParents, teaLogisticien,
             teaEntreprise, teaMaitreDeStage, teaStage)

// The kinds of automatic imports.
enum class TypeImportAsciiAutomatique : uint8_t {
  tiaMatiere, tiaEnseignant, tiaGroupe, tiaPromotion, tiaSalle, tiaEtudiant, tiaCursus, tiaCours, tiaCalendrier,
  tiaBaseStatutaire, tiaMatieresPerso, tiaLienTDOptions, tiaParents, tiaLogisticien, tiaEntreprise,
  tiaMaitreDeStage, tiaStage
};
KS_TYPE_ENUM(TypeImportAsciiAutomatique, tiaMatiere, tiaEnseignant, tiaGroupe, tiaPromotion, tiaSalle, tiaEtudiant,
             tiaCursus, tiaCours, tiaCalendrier, tiaBaseStatutaire, tiaMatieresPerso, tiaLienTDOptions, tiaParents,
             tiaLogisticien, tiaEntreprise, tiaMaitreDeStage, tiaStage)

// The name of a value as the type description gives it ("FE_HeureFixe");
// empty for a byte that names no value.
template <class E>
QString NomValeurEnumeration(E AValeur) {
  const QStringList& noms = TypeInfo<E>()->NomsEnum;
  const int rang = int(AValeur);
  return rang < noms.size() ? noms[rang] : QString();
}

// "Horaires" or "Séquence" (resource texts); empty for a byte that names no value.
QString GenreLibelleGrilleEnTexte(TypeGenreLibelleGrille AGenre);
// The sign or word of a currency, singular ("€", "$", "£", "euro", "CHF")
// and plural ("euros" for the currency in letters); empty for a byte that
// names no value.
QString LibelleDevise(TypeDevise ADevise);
QString LibelleDevisePluriel(TypeDevise ADevise);
// A calling code without what surrounds it: controls and blanks at both
// ends, then one leading "+" ("  +33 " gives "33", "++33" gives "+33").
QString NormaliserIndicatif(const QString& AIndicatif);

}  // namespace ks
