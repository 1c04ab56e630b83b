// Room reservation requests and what hangs on them.
//
// A teacher or a user of the planning asks for rooms for a course: the
// request (TXiDemandeReservation) names who asks (GenreDemandeur and
// NumeroDemandeur: a resource or a user copy, through the base's map for
// TypeDemandeurDemandeReservation), the weeks, the headcount, the site and
// the calendar period wanted, its state, who handled it (the same by-kind
// pair, 0 for none) and who transferred it. A new request is waiting and
// dated by the clock in force, to the millisecond.
//
// Beside it, each with its own table: the recipients (users or user groups,
// TypeAdministre; a recipient receives a request once), the course-resource
// links the request covers, the rooms it named at first with their state,
// the sub-families the rooms must belong to, the course as it was asked
// (TXiDemandeReservationHistoriqueCours, whose Place is PlaceIndefinie() when
// asked without a place) and that course's resources with their weeks.
// A request cannot be deleted while a row of these tables points to it.
//
// Threads: the main thread. Ownership: the base owns the tables; each keeps
// the tables it references (not owned).
#pragma once

#include "model/calendrier/Domaine.h"
#include "model/tables/Administre.h"
#include "model/tables/SchemaTable.h"
#include "model/tables/TypesDemandeReservation.h"

namespace ks {

struct TypeDemandeReservation {
  uint32_t Ident = 0;
  TypeDemandeurDemandeReservation GenreDemandeur = TypeDemandeurDemandeReservation::ddrProfesseur;
  uint32_t NumeroDemandeur = 0;          // in the table GenreDemandeur selects
  TypeDomaine DomaineDemande;            // the weeks asked for
  uint32_t Effectif = 0;                 // headcount the room must hold
  uint32_t NumeroSite = 0;               // 0 = none
  uint32_t NumeroPeriodeCalendrier = 0;  // 0 = none
  TypeEtatLorsDemande EtatLorsDemande = TypeEtatLorsDemande::eld_Libre;
  TDateTime DateDemande = 0;
  TypeEtatDemandeReservation EtatDemande = TypeEtatDemandeReservation::tdrDemandeAttente;
  TDateTime DateReponse = 0;  // 0 while unanswered
  TypeDemandeurDemandeReservation GenreTraiterPar = TypeDemandeurDemandeReservation::ddrProfesseur;
  uint32_t TraiteePar = 0;   // in the table GenreTraiterPar selects, 0 = none
  uint32_t NumeroCours = 0;  // 0 = none
  QString CommentaireDemandeur;
  QString MotifTransfert;
  uint32_t TransfererPar = 0;  // a user copy, 0 = not transferred
};
KS_TYPE_RECORD_DECLAREE(TypeDemandeReservation)

KS_TABLE_EXTERNE(TypeDemandeReservation)
class TXiDemandeReservation_Base : public TXiSchema<TypeDemandeReservation> {
  KS_TABLE_SCHEMA(TXiDemandeReservation_Base, TypeDemandeReservation)
  // The requests of one requester.
  TCardinalDynArray IdentsParDemandeur(uint32_t ANumeroDemandeur, TypeDemandeurDemandeReservation AGenre) {
    return TrouverNumeros(Index(0), AGenre, ANumeroDemandeur);
  }
  // The requests for a course.
  TCardinalDynArray IdentsParCours(uint32_t ANumeroCours) { return TrouverNumeros(Index(1), ANumeroCours); }
  // The requests one party handled.
  TCardinalDynArray IdentsParTraiteePar(uint32_t ANumero, TypeDemandeurDemandeReservation AGenre) {
    return TrouverNumeros(Index(2), AGenre, ANumero);
  }
  // The requests a user copy transferred.
  TCardinalDynArray IdentsParTransfererPar(uint32_t ANumeroCopie) { return TrouverNumeros(Index(3), ANumeroCopie); }
};

class TXiDemandeReservation : public TXiDemandeReservation_Base {
  KS_TABLE(TXiDemandeReservation, TXiDemandeReservation_Base)

 protected:
  // Cleared, waiting, dated now (the clock in force).
  void InitialiserNouveau(TypeDemandeReservation& ARecord) override;
};

struct TypeRelationDemandeReservationDestinataire {
  uint32_t Ident = 0;
  uint32_t NumeroDemandeReservation = 0;
  TypeAdministre Destinataire;
};
KS_TYPE_RECORD_DECLAREE(TypeRelationDemandeReservationDestinataire)

KS_TABLE_EXTERNE(TypeRelationDemandeReservationDestinataire)
class TXiRelationDemandeReservationDestinataire_Base : public TXiSchema<TypeRelationDemandeReservationDestinataire> {
  KS_TABLE_SCHEMA(TXiRelationDemandeReservationDestinataire_Base, TypeRelationDemandeReservationDestinataire)
  // The row of that request and recipient; 0 when none (either order of the arguments).
  uint32_t NumeroParDemandeEtDestinataire(uint32_t ANumeroDemande, const TypeAdministre& ADestinataire) {
    return TrouverPremier(Index(1), ADestinataire, ANumeroDemande);
  }
  uint32_t NumeroParDestinataireEtDemande(const TypeAdministre& ADestinataire, uint32_t ANumeroDemande) {
    return TrouverPremier(Index(1), ADestinataire, ANumeroDemande);
  }
  // The rows of one recipient given as number and kind.
  TCardinalDynArray IdentsParAdministre(uint32_t ANumero, TypeGenreAdministre AGenre) {
    return TrouverNumeros(Index(3), AGenre, ANumero);
  }
  // The rows of one recipient.
  TCardinalDynArray IdentsParDestinataire(const TypeAdministre& ADestinataire) {
    return TrouverNumeros(Index(2), ADestinataire);
  }
  // The rows of the request whose recipient is of one of the kinds AGenres,
  // in ascending number order.
  TCardinalDynArray IdentsParDemandeEtGenres(uint32_t ANumeroDemande, const TypeGenresAdministre& AGenres);
  // The recipients of those rows, in that order.
  void DestinatairesParDemandeEtGenres(uint32_t ANumeroDemande, const TypeGenresAdministre& AGenres,
                                       TypeTableauAdministre& ADestinataires);
};

class TXiRelationDemandeReservationDestinataire : public TXiRelationDemandeReservationDestinataire_Base {
  KS_TABLE(TXiRelationDemandeReservationDestinataire, TXiRelationDemandeReservationDestinataire_Base)
};

struct TypeRelationDemandeReservationRelationCours {
  uint32_t Ident = 0;
  uint32_t NumeroDemandeReservation = 0;
  uint32_t NumeroRelationCours = 0;  // a course-resource link
};
KS_TYPE_RECORD_DECLAREE(TypeRelationDemandeReservationRelationCours)

KS_TABLE_EXTERNE(TypeRelationDemandeReservationRelationCours)
class TXiRelationDemandeReservationRelationCours_Base : public TXiSchema<TypeRelationDemandeReservationRelationCours> {
  KS_TABLE_SCHEMA(TXiRelationDemandeReservationRelationCours_Base, TypeRelationDemandeReservationRelationCours)
  // The rows of a request, by link.
  TCardinalDynArray IdentsParDemande(uint32_t ANumeroDemande) { return TrouverNumeros(Index(0), ANumeroDemande); }
  // The rows of a link.
  TCardinalDynArray IdentsParRelationCours(uint32_t ANumeroRelationCours) {
    return TrouverNumeros(Index(1), ANumeroRelationCours);
  }
  // The links the request covers, each once, ascending.
  void NumerosRelationsCoursDeDemande(uint32_t ANumeroDemande, TCardinalDynArray& ANumeros);
};

class TXiRelationDemandeReservationRelationCours : public TXiRelationDemandeReservationRelationCours_Base {
  KS_TABLE(TXiRelationDemandeReservationRelationCours, TXiRelationDemandeReservationRelationCours_Base)
};

struct TypeRelationDemandeReservationSalleInitiale {
  uint32_t Ident = 0;
  uint32_t NumeroDemandeReservation = 0;
  uint32_t NumeroRessource = 0;  // the room
  TypeEtatRessourceDemande EtatRessourceDemande = TypeEtatRessourceDemande::erd_InitialLibre;
};
KS_TYPE_RECORD_DECLAREE(TypeRelationDemandeReservationSalleInitiale)

KS_TABLE_EXTERNE(TypeRelationDemandeReservationSalleInitiale)
class TXiRelationDemandeReservationSalleInitiale_Base : public TXiSchema<TypeRelationDemandeReservationSalleInitiale> {
  KS_TABLE_SCHEMA(TXiRelationDemandeReservationSalleInitiale_Base, TypeRelationDemandeReservationSalleInitiale)
  TCardinalDynArray IdentsParDemande(uint32_t ANumeroDemande) { return TrouverNumeros(Index(0), ANumeroDemande); }
  TCardinalDynArray IdentsParRessource(uint32_t ANumeroSalle) { return TrouverNumeros(Index(1), ANumeroSalle); }
};

class TXiRelationDemandeReservationSalleInitiale : public TXiRelationDemandeReservationSalleInitiale_Base {
  KS_TABLE(TXiRelationDemandeReservationSalleInitiale, TXiRelationDemandeReservationSalleInitiale_Base)
};

struct TypeRelationDemandeReservationSousFamille {
  uint32_t Ident = 0;
  uint32_t NumeroDemandeReservation = 0;
  uint32_t NumeroSousFamille = 0;
};
KS_TYPE_RECORD_DECLAREE(TypeRelationDemandeReservationSousFamille)

KS_TABLE_EXTERNE(TypeRelationDemandeReservationSousFamille)
class TXiRelationDemandeReservationSousFamille_Base : public TXiSchema<TypeRelationDemandeReservationSousFamille> {
  KS_TABLE_SCHEMA(TXiRelationDemandeReservationSousFamille_Base, TypeRelationDemandeReservationSousFamille)
  // The rows of a request, by sub-family.
  TCardinalDynArray IdentsParDemande(uint32_t ANumeroDemande) { return TrouverNumeros(Index(0), ANumeroDemande); }
};

class TXiRelationDemandeReservationSousFamille : public TXiRelationDemandeReservationSousFamille_Base {
  KS_TABLE(TXiRelationDemandeReservationSousFamille, TXiRelationDemandeReservationSousFamille_Base)
};

struct TypeDemandeReservationHistoriqueCours {
  uint32_t Ident = 0;
  uint32_t NumeroDemande = 0;
  int32_t DureeDemande = 0;      // in places of the week grid
  uint32_t NumeroTypologie = 0;  // 0 = none
  uint32_t NumeroMatiere = 0;    // 0 = none
  int32_t Place = 0;             // PlaceIndefinie() when asked without a place
};
KS_TYPE_RECORD_DECLAREE(TypeDemandeReservationHistoriqueCours)

KS_TABLE_EXTERNE(TypeDemandeReservationHistoriqueCours)
class TXiDemandeReservationHistoriqueCours_Base : public TXiSchema<TypeDemandeReservationHistoriqueCours> {
  KS_TABLE_SCHEMA(TXiDemandeReservationHistoriqueCours_Base, TypeDemandeReservationHistoriqueCours)
  // The Place of a course asked without a place (a new row has 0 until set).
  static constexpr int32_t PlaceIndefinie() { return -1; }
  // The course history of request ADemande (the first in index order); 0 when none.
  uint32_t NumeroParDemande(uint32_t ADemande) { return TrouverPremier(Index(0), ADemande); }
};

class TXiDemandeReservationHistoriqueCours : public TXiDemandeReservationHistoriqueCours_Base {
  KS_TABLE(TXiDemandeReservationHistoriqueCours, TXiDemandeReservationHistoriqueCours_Base)
};

struct TypeRelationDemandeReservationHistoriqueCoursRessource {
  uint32_t Ident = 0;
  uint32_t NumeroDemandeReservationHistoriqueCours = 0;
  uint32_t NumeroRessource = 0;
  TypeDomaine DomaineRessource;  // the weeks the resource takes part
};
KS_TYPE_RECORD_DECLAREE(TypeRelationDemandeReservationHistoriqueCoursRessource)

KS_TABLE_EXTERNE(TypeRelationDemandeReservationHistoriqueCoursRessource)
class TXiRelationDemandeReservationHistoriqueCoursRessource_Base
    : public TXiSchema<TypeRelationDemandeReservationHistoriqueCoursRessource> {
  KS_TABLE_SCHEMA(TXiRelationDemandeReservationHistoriqueCoursRessource_Base,
                  TypeRelationDemandeReservationHistoriqueCoursRessource)
  TCardinalDynArray IdentsParHistoriqueCours(uint32_t ANumeroHistorique) {
    return TrouverNumeros(Index(0), ANumeroHistorique);
  }
};

class TXiRelationDemandeReservationHistoriqueCoursRessource
    : public TXiRelationDemandeReservationHistoriqueCoursRessource_Base {
  KS_TABLE(TXiRelationDemandeReservationHistoriqueCoursRessource,
           TXiRelationDemandeReservationHistoriqueCoursRessource_Base)
};

}  // namespace ks
