// The grading services (the unit marks are given in: one subject, graded for
// the resources attached to it), their sub-services, the kinds of assessment
// (written test, oral ...) and the kinds each service uses.
//
// Marks, averages, thresholds and coefficients are grading values
// (model/valeurs/ValeursNote.h: 256 is 1.00, 65534 no value). A new service
// reads half of the base's grading scale as its ECTS threshold when the row
// is prepared, so a change of scale applies to the next service made.
//
// Threads: the main thread. Ownership: the base owns the tables; the grading
// parameters are the base's.
#pragma once

#include "model/conteneurs/RessourcesEx.h"
#include "model/tables/SchemaTable.h"

namespace ks {

struct INotationModele;

// --- kinds of assessment ------------------------------------------------------------

struct TypeGenreNotation {
  uint32_t Ident = 0;
  QString Libelle;  // unique
  QString Abreviation;
  TColor Couleur = 0;
};
KS_TYPE_RECORD_DECLAREE(TypeGenreNotation)

KS_TABLE_EXTERNE(TypeGenreNotation)
class TXiGenreNotation_Base : public TXiSchema<TypeGenreNotation> {
  KS_TABLE_SCHEMA(TXiGenreNotation_Base, TypeGenreNotation)
  TIndexComparaison<TypeGenreNotation>* IndexLibelle() const { return Index(0); }
};

class TXiGenreNotation : public TXiGenreNotation_Base {
  KS_TABLE(TXiGenreNotation, TXiGenreNotation_Base)
};

// --- grading services ---------------------------------------------------------------

// How a service shows on report cards, seven Booleans in this order.
struct TypeOptionsAffichageServicesPourBulletin {
  Boolean AfficherSousServices;
  Boolean AfficherMoyennesSousServices;
  Boolean AfficherMoyenneMatiere;
  Boolean AppreciationParSousService;  // one appraisal per sub-service
  Boolean AfficherProfService;
  Boolean AfficherProfsSousServices;
  Boolean AfficherMatieresSousServices;
};
KS_TYPE_RECORD_DECLAREE(TypeOptionsAffichageServicesPourBulletin)

struct TypeServiceNotation {
  uint32_t Ident = 0;
  uint32_t NumeroMatiere = 0;  // subjects
  Boolean Facultatif;
  Boolean AvecParamParDefaut;
  TypeOptionsAffichageServicesPourBulletin OptionsBulletin;
  uint16_t MoyenneEliminatoireECTS = 0;  // grading value, 65534 for none
  int32_t NombrePointsECTS = 0;
  uint16_t MoyenneSeuilECTS = 0;  // grading value
};
KS_TYPE_RECORD_DECLAREE(TypeServiceNotation)

KS_TABLE_EXTERNE(TypeServiceNotation)
class TXiServiceNotation_Base : public TXiSchema<TypeServiceNotation> {
  KS_TABLE_SCHEMA(TXiServiceNotation_Base, TypeServiceNotation)
  TCardinalDynArray IdentsParMatiere(uint32_t AMatiere) { return TrouverNumeros(IndexMatiere(), AMatiere); }

  TIndexComparaison<TypeServiceNotation>* IndexMatiere() const { return Index(0); }
};

class TXiServiceNotation : public TXiServiceNotation_Base {
  KS_CLASSE_DECLAREE(TXiServiceNotation, TXiServiceNotation_Base)
 public:
  // ANotation: the base's grading parameters (nil: a scale of 0).
  TXiServiceNotation(TBaseXi* ABase, INotationModele* ANotation) : TXiServiceNotation_Base(ABase), FNotation(ANotation) {}

  // Subject of service ANumero; 0 when absent.
  uint32_t NumeroMatiere(uint32_t ANumero) const { return ChampDe(ANumero, &TypeServiceNotation::NumeroMatiere); }

 protected:
  // Every display option but the appraisal per sub-service, no eliminatory
  // average, the threshold at half the scale, the default parameters.
  void InitialiserNouveau(TypeServiceNotation& ARecord) override;

 private:
  INotationModele* FNotation;
};

// --- sub-services -------------------------------------------------------------------

struct TypeRelationServicesNotation {
  uint32_t Ident = 0;
  uint32_t NumeroFils = 0;  // grading services; one parent per service
  uint32_t NumeroPere = 0;  // grading services
};
KS_TYPE_RECORD_DECLAREE(TypeRelationServicesNotation)

KS_TABLE_EXTERNE(TypeRelationServicesNotation)
class TXiRelationServicesNotation_Base : public TXiSchema<TypeRelationServicesNotation> {
  KS_TABLE_SCHEMA(TXiRelationServicesNotation_Base, TypeRelationServicesNotation)
  // The row of the child; 0 when it has no parent.
  uint32_t NumeroParFils(uint32_t AFils) { return TrouverPremier(IndexFils(), AFils); }
  // The parent of the child; 0 when none.
  uint32_t NumeroPere(uint32_t AFils) {
    return ChampDe(NumeroParFils(AFils), &TypeRelationServicesNotation::NumeroPere);
  }
  TCardinalDynArray IdentsParPere(uint32_t APere) { return TrouverNumeros(IndexPereFils(), APere); }
  // The children of the parent, ascending.
  TCardinalDynArray NumerosFils(uint32_t APere);
  // The row of that parent and that child; 0 when none.
  uint32_t NumeroParPereEtFils(uint32_t APere, uint32_t AFils) { return TrouverPremier(IndexPereFils(), APere, AFils); }

  TIndexComparaison<TypeRelationServicesNotation>* IndexFils() const { return Index(0); }
  TIndexComparaison<TypeRelationServicesNotation>* IndexPereFils() const { return Index(1); }
};

class TXiRelationServicesNotation : public TXiRelationServicesNotation_Base {
  KS_TABLE(TXiRelationServicesNotation, TXiRelationServicesNotation_Base)
};

// --- the kinds a service uses -------------------------------------------------------

struct TypeRelationServiceNotationGenreNotation {
  uint32_t Ident = 0;
  uint32_t NumeroServiceNotation = 0;  // grading services
  uint32_t NumeroGenreNotation = 0;    // kinds of assessment
  uint16_t Coefficient = 0;            // grading value
  Boolean Defaut;                      // proposed for new assessments
};
KS_TYPE_RECORD_DECLAREE(TypeRelationServiceNotationGenreNotation)

KS_TABLE_EXTERNE(TypeRelationServiceNotationGenreNotation)
class TXiRelationServiceNotationGenreNotation_Base : public TXiSchema<TypeRelationServiceNotationGenreNotation> {
  KS_TABLE_SCHEMA(TXiRelationServiceNotationGenreNotation_Base, TypeRelationServiceNotationGenreNotation)
  uint32_t NumeroParServiceEtGenre(uint32_t AService, uint32_t AGenre) {
    return TrouverPremier(IndexServiceGenre(), AService, AGenre);
  }
  TCardinalDynArray IdentsParService(uint32_t AService) { return TrouverNumeros(IndexServiceGenre(), AService); }
  // The kinds of the service, ascending.
  TCardinalDynArray NumerosGenresDuService(uint32_t AService);
  // Defaut of row ANumero; False when absent.
  bool EstDefaut(uint32_t ANumero) const {
    return bool(ChampDe(ANumero, &TypeRelationServiceNotationGenreNotation::Defaut));
  }
  // Defaut of the row (AService, AGenre); False without it.
  bool EstGenreParDefaut(uint32_t AService, uint32_t AGenre) { return EstDefaut(NumeroParServiceEtGenre(AService, AGenre)); }
  // The highest marked kind of the service above its lowest kind, else the
  // lowest kind (marked or not); 0 for a service without kinds.
  uint32_t NumeroGenreParDefaut(uint32_t AService);

  TIndexComparaison<TypeRelationServiceNotationGenreNotation>* IndexServiceGenre() const { return Index(0); }
  TIndexComparaison<TypeRelationServiceNotationGenreNotation>* IndexGenre() const { return Index(1); }
};

class TXiRelationServiceNotationGenreNotation : public TXiRelationServiceNotationGenreNotation_Base {
  KS_TABLE(TXiRelationServiceNotationGenreNotation, TXiRelationServiceNotationGenreNotation_Base)
};

// --- the resources of a service -----------------------------------------------------

struct TypeRelationRessourceServiceNotation {
  uint32_t Ident = 0;
  uint32_t NumeroServiceNotation = 0;  // grading services
  uint32_t NumeroRessource = 0;        // resources
};
KS_TYPE_RECORD_DECLAREE(TypeRelationRessourceServiceNotation)

KS_TABLE_EXTERNE(TypeRelationRessourceServiceNotation)
class TXiRelationRessourceServiceNotation_Base : public TXiSchema<TypeRelationRessourceServiceNotation> {
  KS_TABLE_SCHEMA(TXiRelationRessourceServiceNotation_Base, TypeRelationRessourceServiceNotation)
  uint32_t NumeroParRessourceEtService(uint32_t ARessource, uint32_t AService) {
    return TrouverPremier(IndexRessourceService(), ARessource, AService);
  }
  TCardinalDynArray IdentsParRessource(uint32_t ARessource) { return TrouverNumeros(IndexRessource(), ARessource); }
  // The services of the resource, ascending.
  TCardinalDynArray NumerosServicesDeRessource(uint32_t ARessource);
  // The resources of the service, in index order.
  TCardinalDynArray NumerosRessourcesDuService(uint32_t AService);
  // The service's resources whose genre is in AGenres, ascending.
  TCardinalDynArray NumerosRessourcesDuServiceParGenres(uint32_t AService, TypeGenresRessources AGenres);

  TIndexComparaison<TypeRelationRessourceServiceNotation>* IndexRessourceService() const { return Index(0); }
  TIndexComparaison<TypeRelationRessourceServiceNotation>* IndexService() const { return Index(1); }
  TIndexComparaison<TypeRelationRessourceServiceNotation>* IndexRessource() const { return Index(2); }
};

class TXiRelationRessourceServiceNotation : public TXiRelationRessourceServiceNotation_Base {
  KS_TABLE(TXiRelationRessourceServiceNotation, TXiRelationRessourceServiceNotation_Base)
};

}  // namespace ks
