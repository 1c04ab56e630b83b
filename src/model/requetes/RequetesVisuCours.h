// The display queries of courses, durations and marks: a course's duration
// in hours and minutes, its dates over a set of weeks, its subject and
// typology, who changed it (the course-operation journal, the iCalendar
// export, the imports and exports of courses); a cancelled course's typology
// and reason; the texts of the special marks and the reading of a typed
// mark. Also the display classes the base makes for later features, with
// no operation yet.
//
// Durations are counted in half-places: a course of Duree places lasts
// 2 x Duree half-places, and an hour is 2p half-places with p places an hour.
//
// A typed mark (NoteDepuisTexte) is read with the user's decimal separator
// (core/text/ReglagesRegionaux.h) and compared with the special marks' texts
// under the one French collation without case.
//
// Threads: the main thread. Ownership: the base owns the objects; the tables
// and queries they read are the base's (not owned).
#pragma once

#include <QString>
#include <cstdint>

#include "core/objects/TypesDeBase.h"
#include "database/base/BaseXi.h"
#include "model/calendrier/Domaine.h"
#include "model/requetes/RequetesVisu.h"

namespace ks {

class TRequetesParametresTemps;
class TRequetesVisuProfesseur;
class TXiAnnulationCours;
class TXiCopieUtilisateur;
class TXiCours;
class TXiMotifAnnulation;
struct TypeModifiant;

class TRequetesVisuParametresTemps : public TRequetesVisu {
  KS_CLASSE_DECLAREE(TRequetesVisuParametresTemps, TRequetesVisu)
 public:
  explicit TRequetesVisuParametresTemps(TRequetesParametresTemps& ATemps) : FTemps(ATemps) {}
  // The hours, AUnite ("h" when empty) and the minutes of ADemiPlaces half-
  // places ("1h30"); the hours in groups of three digits with AGroupe; a
  // blank in front of one-digit hours; empty with a number of places an
  // hour other than 1, 2, 4 or 6. EExceptionParametresTempsAbsents on a
  // base without time parameters.
  QString LibelleDureeDemiPlaces(uint32_t ADemiPlaces, bool AGroupe, const QString& AUnite) const;
  QString LibelleDuree(uint32_t ADemiPlaces, const QString& AUnite) const;

 private:
  TRequetesParametresTemps& FTemps;
};

class TRequetesVisuCours : public TRequetesVisu {
  KS_CLASSE_DECLAREE(TRequetesVisuCours, TRequetesVisu)
 public:
  TRequetesVisuCours(TXiCours& ACours, TXiCopieUtilisateur& ACopies, TRequetesParametresTemps& ATemps,
                     TRequetesVisuParametresTemps& AVisuTemps, TRequetesVisuProfesseur& AVisuProfesseur,
                     TRequetesVisuTypologieCours& AVisuTypologie, TRequetesVisuMatiere& AVisuMatiere)
      : FCours(ACours),
        FCopies(ACopies),
        FTemps(ATemps),
        FVisuTemps(AVisuTemps),
        FVisuProfesseur(AVisuProfesseur),
        FVisuTypologie(AVisuTypologie),
        FVisuMatiere(AVisuMatiere) {}

  // The course's duration; EExceptionArticleInexistant when it does not exist.
  QString LibelleDuree(uint32_t ACours) const;
  // A user copy's full name, or a teacher's label (" - " between parts;
  // "Enseignant inconnu" when empty); empty for another kind.
  QString LibelleModifiant(const TypeModifiant& AModifiant, const TypeParametresAffichage& AOptions) const;
  // The dates of the course's weeks within ASemaines (see the .cpp);
  // EExceptionArticleInexistant when it does not exist.
  QString LibelleDates(uint32_t ACours, const TypeDomaine& ASemaines, const QString& AFormatDate) const;
  // The typology's name (empty when none) and the subject's label (" - "
  // between parts); empty when the course does not exist.
  QString LibelleTypologie(uint32_t ACours) const;
  QString LibelleMatiere(uint32_t ACours, const TypeParametresAffichage& AOptions) const;

 private:
  TXiCours& FCours;
  TXiCopieUtilisateur& FCopies;
  TRequetesParametresTemps& FTemps;
  TRequetesVisuParametresTemps& FVisuTemps;
  TRequetesVisuProfesseur& FVisuProfesseur;
  TRequetesVisuTypologieCours& FVisuTypologie;
  TRequetesVisuMatiere& FVisuMatiere;
};

class TRequetesVisuAnnulationCours : public TRequetesVisu {
  KS_CLASSE_DECLAREE(TRequetesVisuAnnulationCours, TRequetesVisu)
 public:
  TRequetesVisuAnnulationCours(TXiAnnulationCours& AAnnulations, TXiMotifAnnulation& AMotifs,
                               TRequetesVisuTypologieCours& AVisuTypologie)
      : FAnnulations(AAnnulations), FMotifs(AMotifs), FVisuTypologie(AVisuTypologie) {}

  // The typology's name (empty when none); empty when the cancellation does not exist.
  QString LibelleTypologie(uint32_t AAnnulation) const;
  // The Libelle of its reason; empty when the cancellation or the reason does not exist.
  QString LibelleMotif(uint32_t AAnnulation) const;

 private:
  TXiAnnulationCours& FAnnulations;
  TXiMotifAnnulation& FMotifs;
  TRequetesVisuTypologieCours& FVisuTypologie;
};

// The texts of the special marks, and the reading of a typed mark.
class TRequetesVisuCPCalculMoyenne : public TRequetesVisu {
  KS_CLASSE_DECLAREE(TRequetesVisuCPCalculMoyenne, TRequetesVisu)
 public:
  // "Abs", "Disp", "N.Not", "Inap", "N.Rdu"; "Abs*" and "N.Rdu*" for the
  // marks counted as zero.
  static QString LibelleAbsent();
  static QString LibelleDispense();
  static QString LibelleNonNote();
  static QString LibelleInapte();
  static QString LibelleNonRendu();
  static QString LibelleAbsentZero();
  static QString LibelleNonRenduZero();
  // The mark word a user typed: 65534 for an empty text; the special mark
  // whose text it is (case ignored); 0 for the two zero texts; else the
  // number read with the user's decimal separator. A text that is none of
  // these, or a number a mark cannot hold (128 or more, either sign),
  // raises EConvertError and gives nothing.
  static uint16_t NoteDepuisTexte(const QString& ATexte);
};

// Display classes the base makes in their place, whose operations come with
// later features.
#define KS_REQUETES_VISU_SANS_OPERATION(Classe_, Base_) \
  class Classe_ : public Base_ {                        \
    KS_CLASSE(Classe_, Base_)                           \
  };
KS_REQUETES_VISU_SANS_OPERATION(TRequetesVisuAbsenceEleve, TRequetesVisu)
KS_REQUETES_VISU_SANS_OPERATION(TRequetesVisuCalendrier, TRequetesVisu)
KS_REQUETES_VISU_SANS_OPERATION(TRequetesVisuCursus, TRequetesVisu)
KS_REQUETES_VISU_SANS_OPERATION(TRequetesVisuDemandeReservation, TRequetesVisu)
KS_REQUETES_VISU_SANS_OPERATION(TRequetesVisuLibelleHeure, TRequetesVisu)
KS_REQUETES_VISU_SANS_OPERATION(TRequetesVisuMessage, TRequetesVisu)
KS_REQUETES_VISU_SANS_OPERATION(TRequetesVisuOral, TRequetesXi)
KS_REQUETES_VISU_SANS_OPERATION(TRequetesVisuPanneauLumineux, TRequetesVisu)
KS_REQUETES_VISU_SANS_OPERATION(TRequetesVisuStage, TRequetesVisu)
#undef KS_REQUETES_VISU_SANS_OPERATION

}  // namespace ks
