// Teaching progressions: a teacher's named, ordered lists of contents, each
// content with a description, a number of lessons and a delay, with web
// addresses attached. A progression is associated with teaching services
// (a subject and resources); the rows made together for one subject and a
// set of resources form one association and share its number (IdentRPR).
//
// Contents of a progression may be unnamed: the index by progression and
// name holds only the named contents, as a unique index (two named contents
// of one progression never share a name, any number may be unnamed), and a
// content enters or leaves it as its name is given or emptied.
//
// Threads: the main thread. Ownership: the base owns the tables.
#pragma once

#include "database/xi/ListesValeurs.h"
#include "model/tables/SchemaTable.h"

namespace ks {

// --- progressions -----------------------------------------------------------------------

struct TypeProgramme {
  uint32_t Ident = 0;
  QString Nom{};
  uint32_t NoRessource = 0;  // the teacher whose progression it is
};
KS_TYPE_RECORD_DECLAREE(TypeProgramme)

KS_TABLE_EXTERNE(TypeProgramme)
class TXiProgramme_Base : public TXiSchema<TypeProgramme> {
  KS_TABLE_SCHEMA(TXiProgramme_Base, TypeProgramme)
  // The resource's progressions, by name.
  TCardinalDynArray IdentsParRessource(uint32_t ARessource) { return TrouverNumeros(Index(0), ARessource); }
  // The resource of the progression; 0 when it does not exist.
  uint32_t NoRessourceDe(uint32_t ANumero) const { return ChampDe(ANumero, &TypeProgramme::NoRessource); }
};

class TXiProgramme : public TXiProgramme_Base {
  KS_TABLE(TXiProgramme, TXiProgramme_Base)
};

// --- contents of a progression ----------------------------------------------------------

struct TypeProgrammeContenu {
  uint32_t Ident = 0;
  uint32_t NoProgramme = 0;
  QString Nom{};  // may be empty
  QString Description{};
  int32_t Delai = 0;
  int32_t NbSeance = 0;  // lessons the content takes
  int32_t NoOrdre = 0;   // rank in the progression
};
KS_TYPE_RECORD_DECLAREE(TypeProgrammeContenu)

KS_TABLE_EXTERNE(TypeProgrammeContenu)
class TXiProgrammeContenu_Base : public TXiSchema<TypeProgrammeContenu> {
  KS_TABLE_SCHEMA(TXiProgrammeContenu_Base, TypeProgrammeContenu)
  // The contents of the progression, named or not, by rank.
  TCardinalDynArray IdentsParProgramme(uint32_t AProgramme) { return TrouverNumeros(Index(1), AProgramme); }
  // The first content of the progression at rank AOrdre; 0 when none.
  uint32_t IdentParProgrammeEtOrdre(uint32_t AProgramme, int32_t AOrdre) {
    const TCardinalDynArray numeros = TrouverNumeros(Index(1), AProgramme, AOrdre);
    return numeros.empty() ? 0 : numeros.front();
  }
  // The rank, the progression of the content; 0 when it does not exist.
  int32_t NoOrdreDe(uint32_t ANumero) const { return ChampDe(ANumero, &TypeProgrammeContenu::NoOrdre); }
  uint32_t NoProgrammeDe(uint32_t ANumero) const { return ChampDe(ANumero, &TypeProgrammeContenu::NoProgramme); }

  // Makes the index by progression and name follow the table's membership rule.
  void AfterConstruction() override;
  // The membership of a row in the index by progression and name.
  virtual TypeModeIndexation DeclIndexProgrammeNom(const TypeProgrammeContenu& ARecord) = 0;

 private:
  static TypeModeIndexation ModeProgrammeNom(void* AContexte, const void* ARecord);
};

class TXiProgrammeContenu : public TXiProgrammeContenu_Base {
  KS_TABLE(TXiProgrammeContenu, TXiProgrammeContenu_Base)
  // A named content belongs to the index (unique); an unnamed one does not.
  TypeModeIndexation DeclIndexProgrammeNom(const TypeProgrammeContenu& ARecord) override;
};

// --- associations of a progression with a subject and resources ---------------------------

struct TypeRelationProgrammeRessource {
  uint32_t Ident = 0;
  uint32_t NumeroProgramme = 0;
  uint32_t NumeroMatiere = 0;
  uint32_t NumeroRessource = 0;
  uint32_t IdentRPR = 0;  // number of the association the row belongs to
};
KS_TYPE_RECORD_DECLAREE(TypeRelationProgrammeRessource)

KS_TABLE_EXTERNE(TypeRelationProgrammeRessource)
class TXiRelationProgrammeRessource_Base : public TXiSchema<TypeRelationProgrammeRessource> {
  KS_TABLE_SCHEMA(TXiRelationProgrammeRessource_Base, TypeRelationProgrammeRessource)
  TCardinalDynArray IdentsParMatiere(uint32_t AMatiere) { return TrouverNumeros(Index(3), AMatiere); }
  // The rows of the resource, by progression.
  TCardinalDynArray IdentsParRessource(uint32_t ARessource) { return TrouverNumeros(Index(1), ARessource); }
  // The rows of the progression, grouped by association.
  TCardinalDynArray IdentsParProgramme(uint32_t AProgramme) { return TrouverNumeros(Index(2), AProgramme); }
  // The rows of the association; none: the number is free.
  TCardinalDynArray IdentsParIdentRPR(uint32_t AIdentRPR) { return TrouverNumeros(Index(4), AIdentRPR); }
  // The progressions associated with the subject, each once, ascending.
  void NumerosProgrammesDeMatiere(uint32_t AMatiere, TypeEnsembleCardinal& ANumeros);
};

class TXiRelationProgrammeRessource : public TXiRelationProgrammeRessource_Base {
  KS_TABLE(TXiRelationProgrammeRessource, TXiRelationProgrammeRessource_Base)
};

// --- web addresses ----------------------------------------------------------------------

struct TypeURL {
  uint32_t Ident = 0;
  QString Nom{};  // the address; stored once
};
KS_TYPE_RECORD_DECLAREE(TypeURL)

KS_TABLE_EXTERNE(TypeURL)
class TXiURL_Base : public TXiSchema<TypeURL> {
  KS_TABLE_SCHEMA(TXiURL_Base, TypeURL)
};

class TXiURL : public TXiURL_Base {
  KS_TABLE(TXiURL, TXiURL_Base)
  // The address; empty when the row does not exist.
  QString NomURL(uint32_t ANumero) const { return ChampDe(ANumero, &TypeURL::Nom); }
};

struct TypeRelationURLProgrammeContenu {
  uint32_t Ident = 0;
  uint32_t NumeroProgrammeContenu = 0;
  uint32_t NumeroURL = 0;
};
KS_TYPE_RECORD_DECLAREE(TypeRelationURLProgrammeContenu)

KS_TABLE_EXTERNE(TypeRelationURLProgrammeContenu)
class TXiRelationURLProgrammeContenu_Base : public TXiSchema<TypeRelationURLProgrammeContenu> {
  KS_TABLE_SCHEMA(TXiRelationURLProgrammeContenu_Base, TypeRelationURLProgrammeContenu)
  // The one link of that content and address; 0 when none.
  uint32_t IdentParContenuEtURL(uint32_t AContenu, uint32_t AURL) { return TrouverPremier(Index(0), AContenu, AURL); }
  // The content's addresses, ascending.
  void NumerosURLsDuContenu(uint32_t AContenu, TCardinalDynArray& ANumeros);
};

class TXiRelationURLProgrammeContenu : public TXiRelationURLProgrammeContenu_Base {
  KS_TABLE(TXiRelationURLProgrammeContenu, TXiRelationURLProgrammeContenu_Base)
};

}  // namespace ks
