// The console's services of the base files: TSWGestionFichierBase hands each
// operation to the data server's base-file delegate (IAuxSWGestionFichierBase,
// http/console/GestionFichierBase.h), which checks every path and name it is
// given against its managed folders and journals what it does;
// TSWGestionFichierBaseKS proposes the time grid of a new base and creates
// one with a given grid in the current base's folder.
//
// GetParametresGrilleHoraire: the defaults (Monday to Saturday, 10 hours a
// day, 2 places an hour), or those of the loaded current base; the seven
// days, KS_Lundi to KS_Dimanche, each open when its bit (day + 1) is set.
//
// NouvelleBaseKS: the name must be a bare file name (".kal" appended when it
// has none); refused before anything is touched. The delegate then prepares
// the replacement of the current base; when it refuses (the server in
// service, a current base outside the managed folders) the call is a fault
// and nothing is created; a creation that fails afterwards undoes that preparation, the previous
// base back where it was. Days absent from the array stay closed.
//
// TExceptionFichierExistant: an existing file's date beside the message;
// it crosses the network (declared in the meta-information at start:
// DeclarerMetaInfoServicesGestionFichierBase).
//
// Threads: the main thread, inside a SOAP call. The services hold no state.
#pragma once

#include "core/objects/ChainesRessources.h"
#include "core/objects/ObjetInterfacable.h"
#include "core/serialisation/ExceptionSerialisable.h"
#include "http/console/InterfacesAdminServeur.h"

namespace ks {

KS_CHAINE_RESSOURCE_EXTERNE(ServicesGestionFichierBase, DelegueAbsent)
KS_CHAINE_RESSOURCE_EXTERNE(ServicesGestionFichierBase, RepertoireBaseCouranteAbsent)
KS_CHAINE_RESSOURCE_EXTERNE(ServicesGestionFichierBase, EchecCreationBase)
KS_CHAINE_RESSOURCE_EXTERNE(ServicesGestionFichierBase, PreparationRefusee)
KS_CHAINE_RESSOURCE_EXTERNE(ServicesGestionFichierBase, GestionRepertoire)

class TExceptionFichierExistant : public EExceptionSerialisable {
  KS_CLASSE_DECLAREE(TExceptionFichierExistant, EExceptionSerialisable)
 public:
  explicit TExceptionFichierExistant(const QString& AMessage = {}, TDateTime ADateFichier = 0)
      : EExceptionSerialisable(AMessage), DateFichier(ADateFichier) {}
  // The message, then the date.
  void Serialiser(IFormatter* Formateur, const TCustomFormatSerialisationClass& Format) override;
  void Deserialiser(IFormatter* Formateur, const TCustomFormatSerialisationClass& Format) override;

  TDateTime DateFichier = 0;
};

void DeclarerMetaInfoServicesGestionFichierBase();

class TSWGestionFichierBase : public TObjetInterfacable, public virtual ISWGestionFichierBase {
  KS_CLASSE_DECLAREE(TSWGestionFichierBase, TObjetInterfacable)
  KS_INTERFACES(ISWGestionFichierBase)
 public:
  TSWGestionFichierBase() : TObjetInterfacable(true) {}
  void NouvelleBase(const TContexteNouvelleBase& AContexte) override;
  void ChargerBase(const QString& ANomBase) override;
  void Enregistrer() override;
  void EnregistrerSous(const TInfosEnregistrerSous& AInfos) override;
  void Renommer(const TInfosRenommer& AInfos) override;
  TByteDynArray EcrireCopieBase() override;
  QString GetBases(const TListeCategories& ACategories) override;
  QString GetCarteIdentiteBase(const QString& ANomFichierBase) override;
  void GererRepertoire(const QString& ACode, const QString& ACategorie, const QString& ACheminAbsolu) override;
  void SupprimerRepertoire(const QString& ACode) override;
  void SupprimerBase(const QString& ACheminRelatifBase) override;
  void RemplacerBaseCourante(const QString& ACheminRelatifBaseCourante,
                             const QString& ACheminRelatifBaseDeRemplacement,
                             const QString& ACheminRelatifRepertoireSauvegardeBaseCourante) override;
  void GererErreurBaseCourante(const QString& AMessage) override;
  void FabriquerZipPreparationAnneeSuivante(bool AForcerEcrasement) override;
};

class TSWGestionFichierBaseKS : public TObjetInterfacable, public virtual ISWGestionFichierBaseKS {
  KS_CLASSE_DECLAREE(TSWGestionFichierBaseKS, TObjetInterfacable)
  KS_INTERFACES(ISWGestionFichierBaseKS)
 public:
  TSWGestionFichierBaseKS() : TObjetInterfacable(true) {}
  TParametresGrilleHoraire GetParametresGrilleHoraire() override;
  void NouvelleBaseKS(const QString& ANomNouvelleBase, const TXSDateTime& APremiereDate,
                      const TParametresGrilleHoraire& AParametresGrilleHoraire) override;
};

}  // namespace ks
