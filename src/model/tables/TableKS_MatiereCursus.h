// The subjects that curricula and modules bring: each brought subject is
// compulsory or optional and may carry a label of its own; its quotas per
// course typology are contributions, and a resource's curriculum may be
// personalised with chosen contributions.
//
// A curriculum subject names its curriculum or module by kind: GenreApport
// chooses the curricula or the modules table through the base's map for
// TypeGenreApport (model/sql/TextesCours.h).
//
// Threads: the main thread. Ownership: the base owns the tables.
#pragma once

#include "model/sql/TextesCours.h"
#include "model/tables/SchemaTable.h"

namespace ks {

// --- labels -----------------------------------------------------------------------------

struct TypeLibelleMatiereCursus {
  uint32_t Ident = 0;
  QString Libelle{};
};
KS_TYPE_RECORD_DECLAREE(TypeLibelleMatiereCursus)

KS_TABLE_EXTERNE(TypeLibelleMatiereCursus)
class TXiLibelleMatiereCursus_Base : public TXiSchema<TypeLibelleMatiereCursus> {
  KS_TABLE_SCHEMA(TXiLibelleMatiereCursus_Base, TypeLibelleMatiereCursus)
};

class TXiLibelleMatiereCursus : public TXiLibelleMatiereCursus_Base {
  KS_TABLE(TXiLibelleMatiereCursus, TXiLibelleMatiereCursus_Base)
  // The labels of text ALibelle (two labels may share a text).
  TCardinalDynArray IdentsParLibelle(const QString& ALibelle) { return TrouverNumeros(Index(0), ALibelle); }
};

// --- curriculum subjects ----------------------------------------------------------------

struct TypeMatiereCursus {
  uint32_t Ident = 0;
  uint32_t NumeroMatiere = 0;
  TypeGenreApport GenreApport = TypeGenreApport::ApportCursus;
  uint32_t NumeroElement = 0;  // the curriculum or module, in the table of GenreApport
  TypeNatureApport Nature = TypeNatureApport::NA_Obligatoire;
  uint32_t NumeroLibelle = 0;  // label, 0 for none
};
KS_TYPE_RECORD_DECLAREE(TypeMatiereCursus)

KS_TABLE_EXTERNE(TypeMatiereCursus)
class TXiMatiereCursus_Base : public TXiSchema<TypeMatiereCursus> {
  KS_TABLE_SCHEMA(TXiMatiereCursus_Base, TypeMatiereCursus)
  // The row of that kind, element and subject; 0 when none.
  uint32_t IdentParGenreElementMatiere(TypeGenreApport AGenre, uint32_t AElement, uint32_t AMatiere) {
    return TrouverPremier(Index(0), AGenre, AElement, AMatiere);
  }
  // The subjects of that curriculum or module, by subject.
  TCardinalDynArray IdentsParElementEtGenreApport(uint32_t AElement, TypeGenreApport AGenre) {
    return TrouverNumeros(Index(0), AGenre, AElement);
  }
  TCardinalDynArray IdentsParLibelle(uint32_t ALibelle) { return TrouverNumeros(Index(2), ALibelle); }
  TCardinalDynArray IdentsParMatiere(uint32_t AMatiere) { return TrouverNumeros(Index(1), AMatiere); }
  // How many curricula and modules bring the subject.
  int32_t NombreParMatiere(uint32_t AMatiere) { return int32_t(IdentsParMatiere(AMatiere).size()); }
};

class TXiMatiereCursus : public TXiMatiereCursus_Base {
  KS_TABLE(TXiMatiereCursus, TXiMatiereCursus_Base)
};

// --- contributions: the quota of a curriculum subject for a typology ----------------------

struct TypeApportCursus {
  uint32_t Ident = 0;
  uint32_t NumeroMatiereCursus = 0;
  uint32_t NumeroType = 0;  // course typology
  int32_t QuotiteMatiere = 0;
};
KS_TYPE_RECORD_DECLAREE(TypeApportCursus)

KS_TABLE_EXTERNE(TypeApportCursus)
class TXiApportCursus_Base : public TXiSchema<TypeApportCursus> {
  KS_TABLE_SCHEMA(TXiApportCursus_Base, TypeApportCursus)
  // The quota of that curriculum subject and typology; 0 when none.
  uint32_t IdentParMatiereCursusEtType(uint32_t AMatiereCursus, uint32_t AType) {
    return TrouverPremier(Index(0), AMatiereCursus, AType);
  }
  TCardinalDynArray IdentsParMatiereCursus(uint32_t AMatiereCursus) {
    return TrouverNumeros(Index(1), AMatiereCursus);
  }
};

class TXiApportCursus : public TXiApportCursus_Base {
  KS_TABLE(TXiApportCursus, TXiApportCursus_Base)
};

// --- personalisations of a resource's curriculum ------------------------------------------

struct TypePersonnalisationCursus {
  uint32_t Ident = 0;
  uint32_t NoRessourceCursus = 0;
  uint32_t NoApportCursus = 0;
};
KS_TYPE_RECORD_DECLAREE(TypePersonnalisationCursus)

KS_TABLE_EXTERNE(TypePersonnalisationCursus)
class TXiPersonnalisationCursus_Base : public TXiSchema<TypePersonnalisationCursus> {
  KS_TABLE_SCHEMA(TXiPersonnalisationCursus_Base, TypePersonnalisationCursus)
  TCardinalDynArray IdentsParApportCursus(uint32_t AApport) { return TrouverNumeros(Index(1), AApport); }
  // The personalisations of the resource's curriculum, by contribution.
  TCardinalDynArray IdentsParRessourceCursus(uint32_t ARessourceCursus) {
    return TrouverNumeros(Index(0), ARessourceCursus);
  }
  // The one row; 0 when none.
  uint32_t IdentParRessourceCursusEtApport(uint32_t ARessourceCursus, uint32_t AApport) {
    return TrouverPremier(Index(0), ARessourceCursus, AApport);
  }
};

class TXiPersonnalisationCursus : public TXiPersonnalisationCursus_Base {
  KS_TABLE(TXiPersonnalisationCursus, TXiPersonnalisationCursus_Base)
};

}  // namespace ks
