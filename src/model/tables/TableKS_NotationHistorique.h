// The grading history of earlier years, its entities: the archived grading
// calendars and periods of a year, grading services (one per subject),
// modules of a resource, students and resources (classes and other groups)
// as they were. The links between them and the averages obtained are in
// TableKS_RelationsHistorique.h.
//
// Marks, averages, thresholds and coefficients are grading values
// (model/valeurs/ValeursNote.h), stored as they are given. A module's
// resource is a pair (kind, number): the live resources or the archived
// ones (GenreTableHistorique.h).
//
// Threads: the main thread. Ownership: the base owns the tables; the grading
// parameters are the base's.
#pragma once

#include "model/conteneurs/RessourcesEx.h"
#include "model/tables/GenreTableHistorique.h"
#include "model/tables/SchemaTable.h"

namespace ks {

struct INotationModele;

// --- calendars ----------------------------------------------------------------------

struct TypeCalendrierNotationHistorique {
  uint32_t Ident = 0;
  int32_t Annee = 0;
  QString Libelle;  // unique within the year
};
KS_TYPE_RECORD_DECLAREE(TypeCalendrierNotationHistorique)

KS_TABLE_EXTERNE(TypeCalendrierNotationHistorique)
class TXiCalendrierNotationHistorique_Base : public TXiSchema<TypeCalendrierNotationHistorique> {
  KS_TABLE_SCHEMA(TXiCalendrierNotationHistorique_Base, TypeCalendrierNotationHistorique)
  TIndexComparaison<TypeCalendrierNotationHistorique>* IndexAnneeLibelle() const { return Index(0); }
};

class TXiCalendrierNotationHistorique : public TXiCalendrierNotationHistorique_Base {
  KS_TABLE(TXiCalendrierNotationHistorique, TXiCalendrierNotationHistorique_Base)
};

// --- periods ------------------------------------------------------------------------

struct TypePeriodeNotationHistorique {
  uint32_t Ident = 0;
  int32_t Annee = 0;
  QString Libelle;                                // unique within the year
  uint32_t NumeroCalendrierNotationHistorique = 0;  // archived calendars, 0: none
  TDateTime DateDebut;
};
KS_TYPE_RECORD_DECLAREE(TypePeriodeNotationHistorique)

KS_TABLE_EXTERNE(TypePeriodeNotationHistorique)
class TXiPeriodeNotationHistorique_Base : public TXiSchema<TypePeriodeNotationHistorique> {
  KS_TABLE_SCHEMA(TXiPeriodeNotationHistorique_Base, TypePeriodeNotationHistorique)
  // The periods of the archived calendar, by start date then name.
  TCardinalDynArray IdentsParCalendrier(uint32_t ACalendrier) {
    return TrouverNumeros(IndexCalendrierDateLibelle(), ACalendrier);
  }
  // The field of period ANumero; 0 when absent.
  int32_t Annee(uint32_t ANumero) const { return ChampDe(ANumero, &TypePeriodeNotationHistorique::Annee); }
  uint32_t NumeroCalendrier(uint32_t ANumero) const {
    return ChampDe(ANumero, &TypePeriodeNotationHistorique::NumeroCalendrierNotationHistorique);
  }

  TIndexComparaison<TypePeriodeNotationHistorique>* IndexAnneeLibelle() const { return Index(0); }
  TIndexComparaison<TypePeriodeNotationHistorique>* IndexCalendrierDateLibelle() const { return Index(1); }
};

class TXiPeriodeNotationHistorique : public TXiPeriodeNotationHistorique_Base {
  KS_TABLE(TXiPeriodeNotationHistorique, TXiPeriodeNotationHistorique_Base)
};

// --- grading services ---------------------------------------------------------------

struct TypeServiceNotationHistorique {
  uint32_t Ident = 0;
  QString LibelleMatiere;
  Boolean Facultatif;
  uint16_t Coefficient = 0;              // grading values
  uint16_t MoyenneEliminatoireECTS = 0;
  int32_t NombrePointsECTS = 0;
  uint16_t MoyenneSeuilECTS = 0;
};
KS_TYPE_RECORD_DECLAREE(TypeServiceNotationHistorique)

KS_TABLE_EXTERNE(TypeServiceNotationHistorique)
class TXiServiceNotationHistorique_Base : public TXiSchema<TypeServiceNotationHistorique> {
  KS_TABLE_SCHEMA(TXiServiceNotationHistorique_Base, TypeServiceNotationHistorique)
  TIndexComparaison<TypeServiceNotationHistorique>* IndexLibelleMatiere() const { return Index(0); }
};

class TXiServiceNotationHistorique : public TXiServiceNotationHistorique_Base {
  KS_TABLE(TXiServiceNotationHistorique, TXiServiceNotationHistorique_Base)
};

// --- modules ------------------------------------------------------------------------

struct TypeModuleNotationHistorique {
  uint32_t Ident = 0;
  int32_t Annee = 0;
  QString Libelle;  // unique within the resource and year
  TypeGenreTableHistorique GenreRessourceHistorique = TypeGenreTableHistorique::TH_Eleve;  // TH_Promo(Historique)
  uint32_t NumeroRessource = 0;  // in the table of GenreRessourceHistorique, 0 refused
  uint16_t Coefficient = 0;      // grading value
  uint32_t Ordre = 0;            // unique within the resource and year
  int32_t NombrePointsECTS = 0;
  uint16_t MoyenneSeuilECTS = 0;  // grading value
};
KS_TYPE_RECORD_DECLAREE(TypeModuleNotationHistorique)

KS_TABLE_EXTERNE(TypeModuleNotationHistorique)
class TXiModuleNotationHistorique_Base : public TXiSchema<TypeModuleNotationHistorique> {
  KS_TABLE_SCHEMA(TXiModuleNotationHistorique_Base, TypeModuleNotationHistorique)
  // The modules of the resource, all years.
  TCardinalDynArray IdentsParRessource(uint32_t ARessource, TypeGenreTableHistorique AGenre) {
    return TrouverNumeros(IndexRessource(), AGenre, ARessource);
  }
  // The modules of the resource in the year, by name.
  TCardinalDynArray IdentsParAnneeEtRessource(int32_t AAnnee, uint32_t ARessource, TypeGenreTableHistorique AGenre) {
    return TrouverNumeros(IndexAnneeRessourceLibelle(), AAnnee, AGenre, ARessource);
  }

  TIndexComparaison<TypeModuleNotationHistorique>* IndexAnneeRessourceOrdre() const { return Index(0); }
  TIndexComparaison<TypeModuleNotationHistorique>* IndexAnneeRessourceLibelle() const { return Index(1); }
  TIndexComparaison<TypeModuleNotationHistorique>* IndexRessource() const { return Index(2); }
};

class TXiModuleNotationHistorique : public TXiModuleNotationHistorique_Base {
  KS_CLASSE_DECLAREE(TXiModuleNotationHistorique, TXiModuleNotationHistorique_Base)
 public:
  // ANotation: the base's grading parameters, kept for the grading services.
  TXiModuleNotationHistorique(TBaseXi* ABase, INotationModele* ANotation)
      : TXiModuleNotationHistorique_Base(ABase), FNotation(ANotation) {}
  INotationModele* Notation() const { return FNotation; }

 private:
  INotationModele* FNotation;
};

// --- students -----------------------------------------------------------------------

struct TypeEleveHistorique {
  uint32_t Ident = 0;
  QString Nom;
  QString NomJF;  // maiden name
  QString Prenom;
  TDateTime DateNaissance;
  QString NumeroNational;
};
KS_TYPE_RECORD_DECLAREE(TypeEleveHistorique)

KS_TABLE_EXTERNE(TypeEleveHistorique)
class TXiEleveHistorique_Base : public TXiSchema<TypeEleveHistorique> {
  KS_TABLE_SCHEMA(TXiEleveHistorique_Base, TypeEleveHistorique)
  TIndexComparaison<TypeEleveHistorique>* IndexIdentite() const { return Index(0); }
};

class TXiEleveHistorique : public TXiEleveHistorique_Base {
  KS_TABLE(TXiEleveHistorique, TXiEleveHistorique_Base)
};

// --- resources ----------------------------------------------------------------------

struct TypeRessourceHistorique {
  uint32_t Ident = 0;
  TypeGenreRessource Genre = TypeGenreRessource::Professeur;
  QString Code;
  QString Nom;
  QString Prenom;
  Boolean ECTSAttributionParModule;
  Boolean ECTSAvecRattrapage;
  uint16_t ECTSNoteSeuilRattrapage = 0;  // grading value
};
KS_TYPE_RECORD_DECLAREE(TypeRessourceHistorique)

KS_TABLE_EXTERNE(TypeRessourceHistorique)
class TXiRessourceHistorique_Base : public TXiSchema<TypeRessourceHistorique> {
  KS_TABLE_SCHEMA(TXiRessourceHistorique_Base, TypeRessourceHistorique)
  TIndexComparaison<TypeRessourceHistorique>* IndexGenreNomPrenomCode() const { return Index(0); }
};

class TXiRessourceHistorique : public TXiRessourceHistorique_Base {
  KS_TABLE(TXiRessourceHistorique, TXiRessourceHistorique_Base)
  // The kind of the archived resource; Classe when it does not exist.
  TypeGenreRessource Genre(uint32_t ANumero) const;
};

}  // namespace ks
