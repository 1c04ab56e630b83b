// The console's services of the users base's supervisor, of the security
// settings, of the service connection's login and of the automatic update.
//
// TSWGestionUtilisateurs: SetMotDePasseSPR refuses a password of fewer than
// 8 characters (REMotDePasseNonValide), then sets the supervisor's row of
// the users base, forced, and saves the base; the outcome is journalled
// (HIST 0 "Attribution du mot de passe SPR", or HIST 2 "Echec lors de
// l'attribution du mot de passe SPR") and a failed change is a fault with
// its reason, the base as it was. RemplacerFichierProfils takes a path under
// one of the registered folders (coded "|CODE|..." or native), anything
// else a fault, and hands it to the users-base manager, which replaces and
// reloads the file ("Echec du remplacement" when it answers False); when
// the file has a supervisor, its password goes where the program run as a
// service reads it (IFichierMDPSPRPourServiceNT, which must be registered)
// and the server object, when one serves, takes the system name (NomSysteme)
// of its own row of the file as its application name.
//
// TSWParametresSecurite, over IAdminParametresSecuriteClientServeur: the
// settings and watch texts; Initialiser filters its text (characters other
// than digits, letters, ".", ";", ":" become blanks) before the delegate
// parses and saves it; EffacerBlackList clears the data server's black list
// when one serves, then journals (HIST 0 "Déblocage des IP suspendues");
// a failure raises "Echec lors du déblocage des IP suspendues  (%s)".
//
// TSWParametresConnexionServiceNTClient, over IParametresConnexionServiceNT
// Client: the address and port of the service are fixed on this platform
// (the delegate holds none); a login and a password that are not empty
// are set enciphered.
//
// TSWParametresMiseAJourAutomatique, over IClientSvcMaj: bit 0 of the
// options from Active (the other bits kept), the fixed hour, the at-start
// flag; the settings written back.
//
// Threads: the main thread.
#pragma once

#include "core/objects/ChainesRessources.h"
#include "core/objects/ObjetInterfacable.h"
#include "http/console/InterfacesAdminServeur.h"

namespace ks {

KS_CHAINE_RESSOURCE_EXTERNE(ServicesUtilisateursSecurite, AttributionMotDePasseSPR)
KS_CHAINE_RESSOURCE_EXTERNE(ServicesUtilisateursSecurite, EchecAttributionMotDePasseSPR)
KS_CHAINE_RESSOURCE_EXTERNE(ServicesUtilisateursSecurite, MotDePasseSPRTropCourt)
KS_CHAINE_RESSOURCE_EXTERNE(ServicesUtilisateursSecurite, PasDeSuperviseur)
KS_CHAINE_RESSOURCE_EXTERNE(ServicesUtilisateursSecurite, EnregistrementImpossible)
KS_CHAINE_RESSOURCE_EXTERNE(ServicesUtilisateursSecurite, EchecRemplacement)
KS_CHAINE_RESSOURCE_EXTERNE(ServicesUtilisateursSecurite, CheminRefuse)
KS_CHAINE_RESSOURCE_EXTERNE(ServicesUtilisateursSecurite, DeblocageIPSuspendues)
KS_CHAINE_RESSOURCE_EXTERNE(ServicesUtilisateursSecurite, EchecDeblocageIPSuspendues)
KS_CHAINE_RESSOURCE_EXTERNE(ServicesUtilisateursSecurite, ConnexionServiceAbsente)
KS_CHAINE_RESSOURCE_EXTERNE(ServicesUtilisateursSecurite, ClientSvcMajAbsent)

// The fewest characters of the supervisor's password.
inline constexpr qsizetype cLongueurMinMotDePasseSPR = 8;

class TSWGestionUtilisateurs : public TObjetInterfacable, public virtual ISWGestionUtilisateurs {
  KS_CLASSE_DECLAREE(TSWGestionUtilisateurs, TObjetInterfacable)
  KS_INTERFACES(ISWGestionUtilisateurs)
 public:
  TSWGestionUtilisateurs() : TObjetInterfacable(true) {}
  void SetMotDePasseSPR(const QString& AMotDePasse) override;
  void RemplacerFichierProfils(const QString& AFichierProfil) override;
};

class TSWParametresSecurite : public TObjetInterfacable, public virtual ISWParametresSecurite {
  KS_CLASSE_DECLAREE(TSWParametresSecurite, TObjetInterfacable)
  KS_INTERFACES(ISWParametresSecurite)
 public:
  TSWParametresSecurite() : TObjetInterfacable(true) {}
  QString GetParametres() override;
  QString GetInfosSurveillance() override;
  void Initialiser(const QString& ADonnees) override;
  void EffacerBlackList() override;
  bool GetModePasDeBlacklistage() override;
  void SetModePasDeBlacklistage(bool AValeur) override;
  bool GetModeBlacklistageMachine() override;
  void SetModeBlacklistageMachine(bool AValeur) override;
};

class TSWParametresConnexionServiceNTClient : public TObjetInterfacable,
                                              public virtual ISWParametresConnexionServiceNTClient {
  KS_CLASSE_DECLAREE(TSWParametresConnexionServiceNTClient, TObjetInterfacable)
  KS_INTERFACES(ISWParametresConnexionServiceNTClient)
 public:
  TSWParametresConnexionServiceNTClient() : TObjetInterfacable(true) {}
  void SetParametresConnexionServiceNTClient(const TInfosConnexionServiceNTClient& AParametres) override;
};

class TSWParametresMiseAJourAutomatique : public TObjetInterfacable,
                                          public virtual ISWParametresMiseAJourAutomatique {
  KS_CLASSE_DECLAREE(TSWParametresMiseAJourAutomatique, TObjetInterfacable)
  KS_INTERFACES(ISWParametresMiseAJourAutomatique)
 public:
  TSWParametresMiseAJourAutomatique() : TObjetInterfacable(true) {}
  void SetParametresMiseAJourAutomatique(const TInfosMiseAJourAutomatique& AParametres) override;
};

}  // namespace ks
