// The list of a base's backups and archives, oldest first, each with its
// kind, its date, its path and the counts of its identity card; what the
// administrator's client obtains from the server (TOrdreRechercherInfosArchive)
// and what the server's own list window shows (the window waits for the
// screens). The web console reads identity cards with the same readers.
//
// Filling (TXiAffichageListeArchi::RemplirListe), B the file name of the base
// (Lycee.kal):
// 1. backups: every file (not a folder; hidden ones too) of the backup
//    folder matching B with its extension replaced by "*.sauv" (Lycee*.sauv),
//    dated with its modification time, its card read from the file;
// 2. archives in sub-folders: in every sub-folder of the archive folder, B
//    with ".arch" for its extension, else B with ".arch.zip", dated with its
//    modification time, its card read from the file or from inside the zip;
// 3. archives named by date: every file of the archive folder named
//    "<B without extension>_*.arch.zip" that reads back as an archive name
//    (services/taches/TachesSauvegardeArchivage.h) of that very radical,
//    dated with the moment of its name, its card read from inside the zip.
// A file whose card cannot be read is listed with zero counts. Rows of equal
// dates keep no particular order.
//
// Identity cards: LireCarteIdentiteBase reads only the parameters of the
// file, in a free slot (1 or more) of the list of open bases, through the
// instanciator given (the auxiliary one: read-only, never converted), then
// the card the base's properties keep (written at every save);
// LireCarteIdentiteArchive takes the first entry of the zip whose extension
// is the base's (any case) into the program's temporary folder under a new
// name, reads its card so and removes it; any failure leaves the text empty.
//
// TOrdreRechercherInfosArchive: run on the server for an administrator only
// ("Droits insuffisants" otherwise, nothing read), it lists the backups and
// archives of the base at rank 0 in the folders the backup and archive
// administration uses (IAdminGestionArchivageSauvegarde: its effective
// folders) and answers the rows: after the order's own fields, the row count
// (32-bit), then per row its kind (1 byte), its date (TDateTime), every
// field of TypeIdentite in order with its type, its path (string). A reply
// whose count passes the bytes left is refused before anything is made.
//
// Opening a row on the server (OuvrirSauvegardeOuArchiveServeur, the list
// window's "Ouvrir"): a backup gives the suffix "SauvegardeDu" and its date
// "dd-mm-yyyy", an archive "ArchiveDu" and its date, and is first extracted
// into its own folder (GestionArchivageBase.h: the name it holds kept; a
// failed extraction ends there). The data server is then taken out of
// service, not forced (DesactiverServeurDonnees; refused: nothing else
// happens), and the restoration is handed to the deferred-work manager: the
// file is copied as "<folder of the current base>/<its name without
// extension>_<suffix>.kal" (Lycee_SauvegardeDu02-02-2015.kal) and that copy
// read as the displayed base; when that read fails (not when the closing of
// the current base is refused) the copy is removed and the current base file
// is read back. A file of that name already there is never replaced: the
// opening is refused before anything is done ("Le fichier %s existe déjà.").
//
// DesactiverServeurDonnees / ActiverServeurDonnees take the data server out
// of or into service (protocols none given, the reason "the server stops",
// the connected clients checked unless forced; the base's location and the
// backup and archive folders checked): a refusal of its own kind may handle
// itself (it may ask the user) and the call is tried again when it says so;
// any other failure is shown as an information and ends the call; true once
// done.
//
// Threads: the main thread (the list of open bases). Ownership: a slot
// taken for a card is freed before the reader answers.
#pragma once

#include <QString>
#include <cstdint>
#include <vector>

#include "core/objects/ChainesRessources.h"
#include "core/objects/TypesDeBase.h"
#include "core/application/TraitementsDifferes.h"
#include "network/orders/OrdreReseau.h"

namespace ks {

class TCarteIdentiteKS;
struct IGestionTraitementDiffere;
struct IProgression;
struct IServeur;
struct IInstanciateurBase;
struct IListeNetBases;
class TNetBase;
class TBaseXiKS;
struct TypeParametresArchivage;
struct TypeParametresSauvegarde;

enum class TypeEnumereTypeArchi : uint8_t { Archive, Sauvegarde, BaseCourante };

struct TypeIdentite {
  uint32_t NbMatieres = 0;
  uint32_t NbProfs = 0;
  uint32_t NbClasses = 0;
  uint32_t NbTDs = 0;
  uint32_t NbOptions = 0;
  uint32_t NbGroupes = 0;
  uint32_t NbSalles = 0;
  uint32_t NbSites = 0;
  bool AvecSites = false;
  uint32_t NbEleves = 0;
  bool AvecEleves = false;
  uint32_t NbResponsables = 0;
  uint32_t NbCours = 0;
  uint32_t NbModules = 0;
  uint32_t NbCursus = 0;
  bool AvecCursus = false;
  uint32_t NbDemandes = 0;
  uint32_t NbProgrammes = 0;
  uint32_t NbAbsencesEleves = 0;
  uint32_t NbDocsJoints = 0;
  uint32_t NbDevoirs = 0;
  uint32_t NbNotes = 0;
  uint32_t NbAppreciations = 0;
  bool operator==(const TypeIdentite&) const = default;
};

struct TypeAffichageListeArchi {
  TypeEnumereTypeArchi TypeArchi = TypeEnumereTypeArchi::Archive;
  TDateTime DateArchi = 0;
  TypeIdentite Identite;
  QString CheminCompletBase;
};
using TTableauAffichageListeArchi = std::vector<TypeAffichageListeArchi>;

// The counts of a card.
TypeIdentite IdentiteDeCarte(const TCarteIdentiteKS& ACarte);

// A base file's parameters read alone in a free slot (see the top).
class TUtilitaireParametresBase {
 public:
  TUtilitaireParametresBase(const QString& ANomFichier, IInstanciateurBase* AInstanciateurBase,
                            IListeNetBases* AListe = nullptr);
  virtual ~TUtilitaireParametresBase();
  TUtilitaireParametresBase(const TUtilitaireParametresBase&) = delete;
  TUtilitaireParametresBase& operator=(const TUtilitaireParametresBase&) = delete;

  bool LireParametres();
  virtual QString GetCarteIdentite() = 0;
  virtual bool VerifierNomBaseOriginal(const QString& AStrCarteIdentite, const QString& ANomBase);

 protected:
  IListeNetBases* FListe;
  TNetBase* FNetBase = nullptr;
  int32_t FRangBase = -1;
  QString FNomFichier;
};

class TUtilitaireParametresBaseKS : public TUtilitaireParametresBase {
 public:
  using TUtilitaireParametresBase::TUtilitaireParametresBase;
  TBaseXiKS* GetBaseXiKS();
  // The card the base's properties keep.
  QString GetCarteIdentite() override;
};

// Whether the card was read (see the top); ACarte filled from ATexte.
bool LireCarteIdentiteBase(const QString& AFichierBase, TCarteIdentiteKS& ACarte, IInstanciateurBase* AInstanciateur,
                           QString& ATexte);
bool LireCarteIdentiteArchive(const QString& AFichierZip, const QString& AExtensionBase, TCarteIdentiteKS& ACarte,
                              QString& ATexte, IInstanciateurBase* AInstanciateur);

class TXiAffichageListeArchi {
 public:
  void Ajouter(const TypeAffichageListeArchi& ALigne);
  // 1-based, in date order.
  const TypeAffichageListeArchi& LireParRang(int32_t ARang) const;
  int32_t Nombre() const { return int32_t(FLignes.size()); }
  const TTableauAffichageListeArchi& Lignes() const { return FLignes; }
  // AFichierBase: the base whose backups and archives are listed;
  // AInstanciateur: the auxiliary bases' (nil: that of the registered list).
  void RemplirListe(const QString& AFichierBase, const TypeParametresSauvegarde& ASauvegarde,
                    const TypeParametresArchivage& AArchivage, IInstanciateurBase* AInstanciateur = nullptr);

 private:
  TTableauAffichageListeArchi FLignes;  // sorted on DateArchi
};

TTableauAffichageListeArchi RechercherInfosArchives(const QString& AFichierBase,
                                                    const TypeParametresSauvegarde& ASauvegarde,
                                                    const TypeParametresArchivage& AArchivage,
                                                    IInstanciateurBase* AInstanciateur = nullptr);

class TOrdreRechercherInfosArchive : public TRequeteReseau {
  KS_CLASSE_DECLAREE(TOrdreRechercherInfosArchive, TRequeteReseau)
 public:
  explicit TOrdreRechercherInfosArchive(bool AutoLiberation = false);
  explicit TOrdreRechercherInfosArchive(IInterlocuteur* AContexte);

  void Traiter(Ptr<IResultat>& AResultat) override;
  void SerialiserReponse(IFormatter* AFormateur) override;
  void DeserialiserReponse(IFormatter* AFormateur) override;

  TTableauAffichageListeArchi FInfosArchive;
};

bool DesactiverServeurDonnees(IServeur* AServeur, bool AForcer);
bool ActiverServeurDonnees(IServeur* AServeur, bool AForcer);

// "SauvegardeDu02-02-2015" or "ArchiveDu02-02-2015".
QString SuffixeRestauration(const TypeAffichageListeArchi& ALigne);
// The file a restoration is read under, beside the current base file.
QString NomBaseRestauree(const QString& AFichierBaseCourante, const QString& ASuffixe);

// Deferred work that waits until no input is in progress (the server has
// no form: it may run at its first idle pass).
class TTraitementDiffereApresSortieSaisieEtFermetureFiches : public TTraitementDiffere {
  KS_CLASSE_DECLAREE(TTraitementDiffereApresSortieSaisieEtFermetureFiches, TTraitementDiffere)
 public:
  bool PeutEtreExecute() override { return true; }
};

class TTraitementDiffereRestaurationArchiveAppGraphique : public TTraitementDiffereApresSortieSaisieEtFermetureFiches {
  KS_CLASSE_DECLAREE(TTraitementDiffereRestaurationArchiveAppGraphique,
                     TTraitementDiffereApresSortieSaisieEtFermetureFiches)
 public:
  TTraitementDiffereRestaurationArchiveAppGraphique(const QString& AFichierAOuvrir, const QString& AFichierBaseCourante,
                                                    const QString& AFichierNouvelleBase)
      : FFichierAOuvrir(AFichierAOuvrir),
        FFichierBaseCourante(AFichierBaseCourante),
        FFichierNouvelleBase(AFichierNouvelleBase) {}
  // False when neither the file nor the current base could be read.
  bool Executer() override;

 private:
  QString FFichierAOuvrir;
  QString FFichierBaseCourante;
  QString FFichierNouvelleBase;
};

// True once the restoration is handed over (see the top).
bool OuvrirSauvegardeOuArchiveServeur(const TypeAffichageListeArchi& ALigne, IServeur* AServeur,
                                      IGestionTraitementDiffere* ADiffere, IProgression* AFenetreAttente = nullptr);

// Declares the order under its name (the program's start).
void DeclarerMetaInfoListeSauvegardesArchives();

}  // namespace ks
