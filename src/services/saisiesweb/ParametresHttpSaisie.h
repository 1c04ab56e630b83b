// One web-space entry as its handlers see it: who made it and from which
// space (TParametresHttpRequete), the request's JSON, the report being built
// and the web rights of the user (TParametresHttpSaisie).
//
// The report holds "Reponse", where handlers put their results, and, once a
// handler adds one, "Messages_Erreur", an array of {"G": kind, "L": text}.
//
// Threads: the main thread. Ownership: the request owns its parsed root and
// its report; "donnees", the cipher's reference and the files of the entry
// are borrowed. One request object lives for one entry.
#pragma once

#include <QString>
#include <cstdint>
#include <memory>

#include "core/objects/Interface.h"
#include "core/objects/TypesDeBase.h"
#include "model/web/HttpChaine.h"
#include "services/saisiesweb/ConteneurHttp.h"
#include "services/saisiesweb/JSONUtilitaire.h"

namespace ks {

class Exception;
class TDictionnaireFlux;
struct ICryptageXml;

// The kinds of entries of the web spaces (one byte).
enum class TypeHttpSaisieClientLeger : uint8_t {
  HttpSaisieClientLeger_MotDePasse,
  HttpSaisieClientLeger_Indisponibilite,
  HttpSaisieClientLeger_ReservationDeSalle,
  HttpSaisieClientLeger_Programme,
  HttpSaisieClientLeger_Absence,
  HttpSaisieClientLeger_Cours,
  HttpSaisieClientLeger_InfosPerso,
  HttpSaisieClientLeger_IndisponibiliteEnGrille,
  HttpSaisieClientLeger_DemandeParametreUtilisateur,
  HttpSaisieClientLeger_ServicesDeNotation,
  HttpSaisieClientLeger_Notes,
  HttpSaisieClientLeger_Appreciations,
  HttpSaisieClientLeger_Resultat,
  HttpSaisieClientLeger_Oral
};
KS_TYPE_ENUM(TypeHttpSaisieClientLeger, HttpSaisieClientLeger_MotDePasse, HttpSaisieClientLeger_Indisponibilite,
             HttpSaisieClientLeger_ReservationDeSalle, HttpSaisieClientLeger_Programme, HttpSaisieClientLeger_Absence,
             HttpSaisieClientLeger_Cours, HttpSaisieClientLeger_InfosPerso,
             HttpSaisieClientLeger_IndisponibiliteEnGrille, HttpSaisieClientLeger_DemandeParametreUtilisateur,
             HttpSaisieClientLeger_ServicesDeNotation, HttpSaisieClientLeger_Notes, HttpSaisieClientLeger_Appreciations,
             HttpSaisieClientLeger_Resultat, HttpSaisieClientLeger_Oral)

// Where a web request comes from.
class TParametresHttpRequete {
 public:
  TypeHttpEspace GenreEspace = TypeHttpEspace::HttpEspace_Enseignants;
  TypeHttpOngletInternet Onglet = TypeHttpOngletInternet::OngletInternetMesDonnees;
  TypeHttpOngletInternet SousOnglet = TypeHttpOngletInternet::OngletInternetMesDonnees;
  uint32_t NumeroUtilisateur = 0;  // in the table of its kind
  TypeHttpRessourceInternet GenreUtilisateur = TypeHttpRessourceInternet::RessourceInternetEnseignants;
  uint32_t NumeroRecherche = 0;  // the article the page shows
  TypeHttpRessourceInternet GenreRecherche = TypeHttpRessourceInternet::RessourceInternetEnseignants;
  TypeHttpAffichageZOL GenreAffichageZOL = TypeHttpAffichageZOL::HttpAffichageZOL_EnGrille;
};

class TParametresHttpSaisie : public TParametresHttpRequete {
 public:
  // Owns AJSONRacineParametres (may be nil); its "donnees" object, when it
  // is one, is the entry's data. The report starts as {"Reponse": {}}; the
  // rights as TypeDroitsUtilisateurHttp::Init gives them.
  explicit TParametresHttpSaisie(std::unique_ptr<TJSONValeur> AJSONRacineParametres);
  ~TParametresHttpSaisie();
  TParametresHttpSaisie(const TParametresHttpSaisie&) = delete;
  TParametresHttpSaisie& operator=(const TParametresHttpSaisie&) = delete;

  // The entry's "donnees" (nil when absent), its root (nil when none).
  const TJSONValeur* JSONParametres() const { return FJSONParametres; }
  const TJSONValeur* JSONRacineParametres() const { return FJSONRacineParametres.get(); }
  TJSONValeur& JSONRapport() { return *FJSONRapport; }
  // The report's "Reponse" (valid until the report gains a pair at its root).
  TJSONValeur* JSONReponse();

  ICryptageXml* CryptageXml() const { return FCryptageXml.get(); }
  void SetCryptageXml(ICryptageXml* ACryptage);
  TypeHttpSaisieClientLeger GenreSaisie = TypeHttpSaisieClientLeger::HttpSaisieClientLeger_MotDePasse;
  TypeDroitsUtilisateurHttp DroitsUtilisateur;
  TDictionnaireFlux* DictionnaireFlux = nullptr;  // the files sent with the entry, not owned
  TDateTime DateSaisieServeurHttp = 0;

  // Appends AObjet to "Messages_Erreur" (made on first use); nil only makes sure it exists.
  void AjouterMessageErreur(const TJSONValeur* AObjet);
  // Appends {"G": AGenreMessage, "L": ALibelle}: no "G" when negative, no "L" when empty.
  void AjouterMessageErreur(int32_t AGenreMessage, const QString& ALibelle);
  // A cancellation (EAnnulationSaisieHttp): true, "Messages_Erreur" made
  // sure to exist; any other exception: false.
  bool TraiterException(const Exception& E);

 private:
  std::unique_ptr<TJSONValeur> FJSONRacineParametres;
  const TJSONValeur* FJSONParametres = nullptr;
  std::unique_ptr<TJSONValeur> FJSONRapport;
  Ptr<ICryptageXml> FCryptageXml;
};

}  // namespace ks
