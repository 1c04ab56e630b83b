// What builds a users base and answers for it:
//  - TNetFichierParametresUtilisateurs: the users-base file (".profils",
//    the base-file format of signature 341 and an empty PARAM section);
//  - TGestionnaireResultatVerrouillageFichierUTI: the users base's answer to
//    a refused file lock (the three texts the user reads);
//  - the initial-record managers: the data server "MonoServeur", the
//    supervisor "SPR" and the guest "INV", the groups "Administration" and,
//    for this product, "Modification" and "Consultation";
//  - the factories: TInstanciateurBaseUTI (formatter list, file object),
//    TInstanciateurBaseUTIClient (the factory of a program that reaches the
//    users base of a server) and TInstanciateurBaseUTIKSClient, which makes
//    the couple (TBaseXiUTI, TNetBaseUTI) with those managers.
//
// The supervisor of a new users base gets no empty or known password: the
// enciphered password the server program takes from its settings
// (SetMotDePasseSuperviseurInitial), or none, which no login matches, until
// one is set.
//
// Threads: the main thread. Ownership: factories and managers are counted
// (self-freeing); a manager keeps its in-memory base without owning it.
#pragma once

#include <QString>
#include <cstdint>
#include <memory>

#include "core/objects/ChainesRessources.h"
#include "core/objects/TypesDeBase.h"
#include "core/serialisation/ValeursChiffrees.h"
#include "database/fichier/FichierNetBase.h"
#include "database/netbase/NetBase.h"
#include "database/xi/ObjetTransactionnel.h"

namespace ks {

class TBaseXiUTI;
class TContenuRecuUTI;
class TListeProxiesServicesInvocables;
class TNetBaseUTI;

KS_CHAINE_RESSOURCE_EXTERNE(InstanciateurBaseUTI, FichierEnCoursDUtilisation)

// The users-base file: ".profils", read and written with a TBinaryFormatter.
// It holds the users' enciphered (recoverable) passwords: it is readable and
// writable by its owner alone (mode 0600), the new file of each whole save
// narrowed before a byte is written, and an older file found wider narrowed
// before the new one replaces it.
class TNetFichierParametresUtilisateurs : public TFichierNetBase {
  KS_CLASSE_DECLAREE(TNetFichierParametresUtilisateurs, TFichierNetBase)
 public:
  explicit TNetFichierParametresUtilisateurs(TNetBase* ANetBase);

 protected:
  std::unique_ptr<TFileStream> CreerFichierRemplacement(const QString& ANom, TypeModeOuvertureFichier AMode) override;
};

// Nothing while another open mode remains to be tried; when none remains,
// raises EExceptionVerrouillageFichier with, for the file's name without
// folder: "Le fichier %s est en lecture seule." (it exists and cannot be
// written), "Le fichier %s est en cours d'utilisation." (it exists), or
// "Vous ne possédez pas les droits permettant d'écrire le fichier %s" (it
// does not exist). A mode obtained: nothing.
class TGestionnaireResultatVerrouillageFichierUTI : public TObjetInterfacable,
                                                     public virtual IGestionResultatVerrouillageFichier {
  KS_CLASSE_DECLAREE(TGestionnaireResultatVerrouillageFichierUTI, TObjetInterfacable)
  KS_INTERFACES(IGestionResultatVerrouillageFichier)
 public:
  TGestionnaireResultatVerrouillageFichierUTI() : TObjetInterfacable(true) {}
  void ModeEchoue(TNetBase* ABase, TypeModeOuvertureFichier AMode, IFichierNetBase* AFichier, bool ASuivant,
                  TypeModeOuvertureFichier AModeSuivant) override;
  void ModeObtenu(TNetBase* ABase, TypeModeOuvertureFichier AMode) override {}
};

// --- initial records ---------------------------------------------------------------
// With the look-up-only flag (a partial stream being read) none creates
// anything: they find the built-in rows and record their numbers.

class TGestionnaireArticlesInitiauxUTI : public TGestionnaireArticlesInitiaux {
  KS_CLASSE_DECLAREE(TGestionnaireArticlesInitiauxUTI, TGestionnaireArticlesInitiaux)
 public:
  explicit TGestionnaireArticlesInitiauxUTI(TBaseXiUTI* ABase) : FBase(ABase) {}
  TBaseXiUTI* Base() const { return FBase; }

  // The data server of that system name; created when absent unless
  // ARechercheSeule (a creation that fails is ignored: 0).
  uint32_t ServeurDonnees(const QString& ANomSysteme, bool ARechercheSeule);

 private:
  TBaseXiUTI* FBase;  // not owned
};

class TGestionnaireServeursDonneesInitiauxMonoServeur : public TGestionnaireArticlesInitiauxUTI {
  KS_CLASSE_DECLAREE(TGestionnaireServeursDonneesInitiauxMonoServeur, TGestionnaireArticlesInitiauxUTI)
 public:
  using TGestionnaireArticlesInitiauxUTI::TGestionnaireArticlesInitiauxUTI;
  // "MonoServeur", the base's default data server.
  void CreerArticlesInitiaux(bool AFlag) override;
};

class TGestionnaireUtilisateursInitiaux : public TGestionnaireArticlesInitiauxUTI {
  KS_CLASSE_DECLAREE(TGestionnaireUtilisateursInitiaux, TGestionnaireArticlesInitiauxUTI)
 public:
  // AMotDePasseSuperviseur: the supervisor's enciphered password taken from
  // the settings; empty: the supervisor has no usable password.
  TGestionnaireUtilisateursInitiaux(TBaseXiUTI* ABase, TypeMotDePasseChiffre AMotDePasseSuperviseur)
      : TGestionnaireArticlesInitiauxUTI(ABase), FMotDePasseSuperviseur(std::move(AMotDePasseSuperviseur)) {}
  // The user of that login; created (name, kind, the login enciphered from
  // its text, password) when absent unless ARechercheSeule. A creation
  // refused (also for want of the values' cipher) leaves no row: 0.
  uint32_t Utilisateur(const QString& ALogin, const QString& ANom, uint8_t AGenre, const TypeMotDePasseChiffre& AMotDePasse,
                       bool ARechercheSeule);
  // The supervisor ("SPR", "Superviseur", kind 0) and the guest ("INV",
  // "Invité", kind 1), recorded as the base's.
  void CreerArticlesInitiaux(bool AFlag) override;

 private:
  TypeMotDePasseChiffre FMotDePasseSuperviseur;
};

class TGestionnaireGroupesUtilisateursInitiaux : public TGestionnaireArticlesInitiauxUTI {
  KS_CLASSE_DECLAREE(TGestionnaireGroupesUtilisateursInitiaux, TGestionnaireArticlesInitiauxUTI)
 public:
  using TGestionnaireArticlesInitiauxUTI::TGestionnaireArticlesInitiauxUTI;
  // The group of profile kind 0 (kind 0 only), else of that name; created
  // with the rights of its kind when absent unless ARechercheSeule.
  uint32_t Groupe(const QString& ANom, uint8_t AAutorisations, bool ARechercheSeule);
  // "Administration" (kind 0, every right), recorded as the base's.
  void CreerArticlesInitiaux(bool AFlag) override;
  // The rights of a profile kind as 32 bytes: kind 0 every right (1 to 255);
  // other kinds the default rights of their kind (DroitsParDefautDuGenre).
  static TByteDynArray DroitsDuGenre(uint8_t AAutorisations);
};

class TGestionnaireGroupesUtilisateursInitiauxKS : public TGestionnaireGroupesUtilisateursInitiaux {
  KS_CLASSE_DECLAREE(TGestionnaireGroupesUtilisateursInitiauxKS, TGestionnaireGroupesUtilisateursInitiaux)
 public:
  using TGestionnaireGroupesUtilisateursInitiaux::TGestionnaireGroupesUtilisateursInitiaux;
  // When the table was empty before: also "Modification" (kind 1) and "Consultation" (kind 3).
  void ApresArticlesInitiaux(int32_t ANombreAvant) override;
};

// The built-in rows of a received content (a stream read for the merge), found
// as the managers above find them with the look-up-only flag: "MonoServeur"
// by system name, the first group of profile kind 0, the users "SPR" and
// "INV" by login (first in the stream's order where rows may tie).
void TrouverArticlesInitiauxRecus(TContenuRecuUTI& AContenu);

// --- factories -------------------------------------------------------------------------

class TInstanciateurBaseUTI : public TCustomInstanciateurBase {
  KS_CLASSE_DECLAREE(TInstanciateurBaseUTI, TCustomInstanciateurBase)
 public:
  // AOption: the option byte handed to every new in-memory users base.
  explicit TInstanciateurBaseUTI(uint8_t AOption) : FOption(AOption) {}
  uint8_t Option() const { return FOption; }

  // A TListeNetFormatterClassBaseUtilisateurs.
  Ptr<IListeNetFormatterClass> CreerListeNetFormatterClass() override;
  // A TNetFichierParametresUtilisateurs.
  Ptr<IFichierNetBase> CreerFichierNetBase(TNetBase* ANetBase, TGestionnaireInvocateursMultiples*) override;

 private:
  uint8_t FOption;
};

// The factory of a program that reaches the users base of a server (option
// byte 0). The remote service proxies it gives a base after reading need the
// network invoker; until then it publishes as every factory does.
class TInstanciateurBaseUTIClient : public TInstanciateurBaseUTI {
  KS_CLASSE_DECLAREE(TInstanciateurBaseUTIClient, TInstanciateurBaseUTI)
 public:
  // AGenre: the kind of the bases it makes (1: the owner's, as a test
  // controller keeps it; this program's copy is made with the default).
  explicit TInstanciateurBaseUTIClient(uint8_t AGenre = 0) : TInstanciateurBaseUTI(AGenre) {}
  // No interlocutor manager in this program yet: nil.
  Ptr<IInterlocuteur> GetInterlocuteurPublication() override;
};

class TInstanciateurBaseUTIKSClient : public TInstanciateurBaseUTIClient {
  KS_CLASSE_DECLAREE(TInstanciateurBaseUTIKSClient, TInstanciateurBaseUTIClient)
 public:
  // AGestionnaireApplication: the application's multicast manager (may be nil; not owned).
  explicit TInstanciateurBaseUTIKSClient(TGestionnaireInvocateursMultiples* AGestionnaireApplication,
                                         uint8_t AGenre = 0)
      : TInstanciateurBaseUTIClient(AGenre), FGestionnaireApplication(AGestionnaireApplication) {}

  // A TBaseXiUTI (AOption, option byte) and a TNetBaseUTI (AOption, the
  // application's manager, this factory, no flags) whose files are of the
  // product kind PQS_KS alone, with the initial-record managers and, when a
  // maker is set, the proxies of the owner's services as its remote proxies.
  void Instancier(int32_t AOption, std::unique_ptr<TBaseXi>& ABaseXi, Detenu<TNetBase>& ANetBase) override;

  // The maker of the proxies of the owner's users-base services given to
  // each new base (network/utilisateurs/ProxiesServicesDistantsUTI.h);
  // nil (the default): none, the base is the owner's or stands alone.
  using TFabriqueProxiesDistantsUTI = std::unique_ptr<TListeProxiesServicesInvocables> (*)();
  void SetFabriqueProxiesDistants(TFabriqueProxiesDistantsUTI AFabrique) { FFabriqueProxiesDistants = AFabrique; }

  // The supervisor's enciphered password for the next new base, as the
  // server program took it from its settings; empty (the default): none.
  void SetMotDePasseSuperviseurInitial(TypeMotDePasseChiffre AMotDePasse) {
    FMotDePasseSuperviseur = std::move(AMotDePasse);
  }

 private:
  TGestionnaireInvocateursMultiples* FGestionnaireApplication;  // not owned
  TypeMotDePasseChiffre FMotDePasseSuperviseur;
  TFabriqueProxiesDistantsUTI FFabriqueProxiesDistants = nullptr;
};

}  // namespace ks
