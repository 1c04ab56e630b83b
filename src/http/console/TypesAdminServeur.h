// The values of the data server's SOAP administration services
// (InterfacesAdminServeur.ksi): their enumerations, the records that travel as
// remotable classes (their published properties, in order), the arrays and
// the fault classes the console tells apart. Every name is the one the WSDL
// publishes under the services' types namespace.
//
// The three arrays of strings are three types of the WSDL: their elements
// are distinct string types (a QString each, described as the string), so
// that the registry names each array apart.
#pragma once

#include <QString>
#include <cstdint>
#include <vector>

#include "core/objects/TypesDeBase.h"
#include "core/types/TypeInfo.h"
#include "http/soap/TypesSoap.h"

namespace ks {

// Enumerators take their default values from zero, and the records below use a zero value where
// they need a start: a TInfosClientConnecte reads GP_Udp until Protocole is filled. Inserting a
// value in front would shift the numbers of those after it.
enum class TypeGenreProtocole : uint8_t { GP_Udp, GP_Tcp };
KS_TYPE_ENUM(TypeGenreProtocole, GP_Udp, GP_Tcp)

enum class TypeGenreClient : uint8_t {
  GC_Inconnu, GC_Controleur, GC_Serveur, GC_Client, GC_ServeurHttp, GC_Relais, GC_ServiceWeb
};
// The list repeats the enumerators in the order of the enum; a value added above has to be added
// here too, or its description lacks it.
KS_TYPE_ENUM(TypeGenreClient, GC_Inconnu, GC_Controleur, GC_Serveur, GC_Client, GC_ServeurHttp, GC_Relais,
             GC_ServiceWeb)

enum class TypeStatutClientConnecte : uint8_t {
  // No value here means "not known yet". SCC_AutoriseModif is zero and also the default of
  // TInfosClientConnecte::Statut, so code that fills such a record must set Statut itself: an
  // untouched record can't be told from an authorised client.
  SCC_AutoriseModif, SCC_AutoriseModifRestreinte, SCC_AutoriseConsult, SCC_DemandeModif, SCC_DemandeModifRestreinte,
  SCC_DemandeConsult, SCC_NonAutorise, SCC_DemandeInvite, SCC_DemandeAdmin, SCC_DemandeAutomatique
};
KS_TYPE_ENUM(TypeStatutClientConnecte, SCC_AutoriseModif, SCC_AutoriseModifRestreinte, SCC_AutoriseConsult,
             SCC_DemandeModif, SCC_DemandeModifRestreinte, SCC_DemandeConsult, SCC_NonAutorise, SCC_DemandeInvite,
             SCC_DemandeAdmin, SCC_DemandeAutomatique)

enum class TypeGenreBaseDemandeePourConnexion : uint8_t {
  // GBDPC_Nul is the neutral value, and the one a client record starts with.
  GBDPC_Nul, GBDPC_BasePubliee, GBDPC_BaseAnneePrecedente, GBDPC_BaseArchive, GBDPC_BaseSauvegarde
};
KS_TYPE_ENUM(TypeGenreBaseDemandeePourConnexion, GBDPC_Nul, GBDPC_BasePubliee, GBDPC_BaseAnneePrecedente,
             GBDPC_BaseArchive, GBDPC_BaseSauvegarde)

enum class TypeGenreProduitQuarnSolvane : uint8_t { GPQS_BRIVOLA, GPQS_ZOL, GPQS_VELMARA, GPQS_KS };
KS_TYPE_ENUM(TypeGenreProduitQuarnSolvane, GPQS_BRIVOLA, GPQS_ZOL, GPQS_VELMARA, GPQS_KS)

enum class TypeGenreJourKS : uint8_t { KS_Lundi, KS_Mardi, KS_Mercredi, KS_Jeudi, KS_Vendredi, KS_Samedi, KS_Dimanche };
// The week starts on Monday at zero, so KS_Dimanche is 6. QDate::dayOfWeek() counts from 1: a
// Wednesday gives 3 there and KS_Mercredi, 2, here, hence a subtraction of one in any conversion.
KS_TYPE_ENUM(TypeGenreJourKS, KS_Lundi, KS_Mardi, KS_Mercredi, KS_Jeudi, KS_Vendredi, KS_Samedi, KS_Dimanche)

// The element types of the three arrays of strings.
struct TTexteAdresseIP : QString {
  using QString::QString;
};
// Only the constructors are added to QString; the struct exists to be a different C++ type, which
// makes std::vector of it a different type as well.
struct TTexteCategorie : QString {
  using QString::QString;
};
struct TTexteCategorieJournal : QString {
  using QString::QString;
};
// The pointer only selects the overload and is never read, so a null one will do. The exact match
// matters: a TTexteAdresseIP* also converts to QString*, but the overload on the type itself wins.
// All three return the description of QString, so an element is described like any other string.
inline const TTypeInfo* DescriptionType(TTexteAdresseIP*) { return TypeInfo<QString>(); }
inline const TTypeInfo* DescriptionType(TTexteCategorie*) { return TypeInfo<QString>(); }
inline const TTypeInfo* DescriptionType(TTexteCategorieJournal*) { return TypeInfo<QString>(); }
using TListeAdressesIP = std::vector<TTexteAdresseIP>;
using TListeCategories = std::vector<TTexteCategorie>;
using TListeCategoriesJournal = std::vector<TTexteCategorieJournal>;

// State, version and clients of the server.
struct TInfosEtatServeur {
  bool Actif = false;
  bool BaseChargee = false;
  QString NomBaseChargee;
  bool ModeExclusif = false;
};
KS_TYPE_RECORD(TInfosEtatServeur, Actif, BaseChargee, NomBaseChargee, ModeExclusif)

struct TInfosVersion {
  uint32_t NoVersion = 0;
  uint32_t NoSousVersion = 0;
  uint32_t NoRelease = 0;
  uint32_t NoSousRelease = 0;
  QString Millesime;
};
KS_TYPE_RECORD(TInfosVersion, NoVersion, NoSousVersion, NoRelease, NoSousRelease, Millesime)

struct TInfosClientConnecte {
  uint32_t IdentConnexion = 0;
  uint32_t IdentConnexionParent = 0;
  TypeGenreProtocole Protocole = TypeGenreProtocole::GP_Udp;
  QString Poste;
  // Thirty-two bits hold an IPv4 address; an IPv6 one does not fit. The address is a number here,
  // whereas TParametresPublication keeps its addresses as text.
  uint32_t AdresseIp = 0;
  // A number here, while TInfosPublication and TParametresPublication carry ports as strings:
  // going from one to the other takes a conversion, and an empty string has no port to give.
  int32_t PortTcp = 0;
  QString StrBaseDemandee;
  TypeGenreBaseDemandeePourConnexion GenreBaseDemandee = TypeGenreBaseDemandeePourConnexion::GBDPC_Nul;
  // A plain number: no enumeration in this header describes its values, so nothing here limits its
  // range.
  uint32_t GenreUtilisateur = 0;
  QString CodeUtilisateur;
  QString CodeUtilisateurEtendu;
  QString NomUtilisateur;
  QString Information;
  TypeStatutClientConnecte Statut = TypeStatutClientConnecte::SCC_AutoriseModif;
  TypeGenreProduitQuarnSolvane GenreProduit = TypeGenreProduitQuarnSolvane::GPQS_BRIVOLA;
  TypeGenreClient Genre = TypeGenreClient::GC_Inconnu;
  QString StrVersion;
  bool ModeExclusif = false;
  bool ModeExclusifVerrouille = false;
  TXSDateTime HeureConnexion;
  TXSDateTime HeureCourante;
};
KS_TYPE_RECORD(TInfosClientConnecte, IdentConnexion, IdentConnexionParent, Protocole, Poste, AdresseIp, PortTcp,
               StrBaseDemandee, GenreBaseDemandee, GenreUtilisateur, CodeUtilisateur, CodeUtilisateurEtendu,
               NomUtilisateur, Information, Statut, GenreProduit, Genre, StrVersion, ModeExclusif,
               ModeExclusifVerrouille, HeureConnexion, HeureCourante)
using TArrayOfInfosClientConnecte = std::vector<TInfosClientConnecte>;

// Publication.
struct TInfosPublication {
  // Ports are text, so "not filled" (empty) stays distinct from "0". The record checks neither
  // their form nor their range; whoever reads them must.
  bool ActiverUdp = false;
  QString PortUdp;
  QString PortTcp;
  bool RechargerDerniereBase = false;
};
KS_TYPE_RECORD(TInfosPublication, ActiverUdp, PortUdp, PortTcp, RechargerDerniereBase)

// The context of a putting into service: no published property.
struct TContexteMiseEnService {};
// Written by hand because there is no field to list: the description is given an empty list of
// properties. sizeof is still at least 1, as for any empty C++ struct.
inline const TTypeInfo* DescriptionType(TContexteMiseEnService*) {
  // Built on the first call and kept until the program ends, so the pointer returned stays valid.
  // The function being inline, every translation unit gets the same object.
  static const TTypeInfo info =
      detail::DecrireRecord(QStringLiteral("TContexteMiseEnService"), sizeof(TContexteMiseEnService), false, {});
  return &info;
}

struct TContexteArretMiseEnService {
  // False unless set, so a forced stop has to be asked for explicitly.
  bool ForcerArret = false;
};
KS_TYPE_RECORD(TContexteArretMiseEnService, ForcerArret)

struct TInfosDeconnexionClient {
  uint32_t IdentClient = 0;
  QString StrUtilisateur;
};
KS_TYPE_RECORD(TInfosDeconnexionClient, IdentClient, StrUtilisateur)

// The data server's row in the users base.
struct TParametresPublication {
  QString AdresseIPEcoute;
  QString PortTcpEcoute;
  QString AdresseIPEcouteAdmin;
  QString PortTcpAdmin;
  bool Chiffre = false;
  QString Racine;
  // Declared with its own array type: a vector of plain QString would hold the same texts but lose
  // the separate type name.
  TListeAdressesIP AdressesIPLocale;
  QString NomMachineLocal;
  QString AdressePublique;
  QString PortTcpPublic;
  TXSDateTime DateDerniereUtilisation;
};
KS_TYPE_RECORD(TParametresPublication, AdresseIPEcoute, PortTcpEcoute, AdresseIPEcouteAdmin, PortTcpAdmin, Chiffre,
               Racine, AdressesIPLocale, NomMachineLocal, AdressePublique, PortTcpPublic, DateDerniereUtilisation)

struct TInfosServeurDonnees {
  QString GUID;
  QString NomSysteme;
  QString NomPublie;
  QString FichierBase;
  // Held by value, so TParametresPublication must stay complete above this struct. A default
  // server therefore carries a full set of default settings, never a missing one.
  TParametresPublication ParametresPublication;
};
KS_TYPE_RECORD(TInfosServeurDonnees, GUID, NomSysteme, NomPublie, FichierBase, ParametresPublication)

// Backups and archives.
struct TInfosSauvegarde {
  bool Active = false;
  uint32_t Frequence = 0;
  QString Destination;
};
KS_TYPE_RECORD(TInfosSauvegarde, Active, Frequence, Destination)

struct TInfosArchivage {
  bool Actif = false;
  // A time of day as a typed value. TModeleArchivage::Heure holds a number of minutes instead:
  // 02:30 here corresponds to 150 there.
  TXSTime Heure;
  uint32_t NbArchives = 0;
  bool AvecPhotos = false;
  bool AvecLettresTypes = false;
  bool AvecDocumentsJoints = false;
  QString Destination;
};
KS_TYPE_RECORD(TInfosArchivage, Actif, Heure, NbArchives, AvecPhotos, AvecLettresTypes, AvecDocumentsJoints,
               Destination)

struct TInfosSauvegardeArchivage {
  // Both halves are always present; whether each one is in use is told by its own Active or Actif
  // flag, both false at first.
  TInfosSauvegarde Sauvegarde;
  TInfosArchivage Archivage;
};
KS_TYPE_RECORD(TInfosSauvegardeArchivage, Sauvegarde, Archivage)

struct TModeleSauvegarde {
  uint32_t Frequence = 0;
  QString Destination;
  // For example 22:15 gives 22 * 60 + 15 = 1335. The last minute of a day is 1439, a limit the
  // type does not enforce.
  uint32_t PointInitial = 0;  // minutes after midnight
};
KS_TYPE_RECORD(TModeleSauvegarde, Frequence, Destination, PointInitial)

struct TModeleArchivage {
  uint32_t Heure = 0;  // minutes after midnight
  uint32_t NbArchives = 0;
  bool AvecPhotos = false;
  bool AvecLettresTypes = false;
  bool AvecDocumentsJoints = false;
  QString Destination;
};
// The same properties in the same order as TInfosArchivage, without Actif; a change to one usually
// concerns the other.
KS_TYPE_RECORD(TModeleArchivage, Heure, NbArchives, AvecPhotos, AvecLettresTypes, AvecDocumentsJoints, Destination)

// Base files.
struct TContexteNouvelleBase {
  // Starts false, so overwriting a file is never the result of a field left unfilled.
  bool ForcerEcrasementFichier = false;
  QString NomFichierChoisi;
};
KS_TYPE_RECORD(TContexteNouvelleBase, ForcerEcrasementFichier, NomFichierChoisi)

struct TInfosEnregistrerSous {
  QString NomFichierChoisi;
};
KS_TYPE_RECORD(TInfosEnregistrerSous, NomFichierChoisi)

struct TInfosRenommer {
  QString AncienNom;
  QString NouveauNom;
};
KS_TYPE_RECORD(TInfosRenommer, AncienNom, NouveauNom)

struct TJourOuvre {
  // The day travels in the entry itself. Defaults don't make a week: seven default entries are
  // seven closed Mondays, so JourKS has to be set on each.
  TypeGenreJourKS JourKS = TypeGenreJourKS::KS_Lundi;
  bool Ouvre = false;
};
KS_TYPE_RECORD(TJourOuvre, JourKS, Ouvre)
using TArrayOfJourOuvre = std::vector<TJourOuvre>;

struct TParametresGrilleHoraire {
  TArrayOfJourOuvre JoursOuvres;
  // Both counts start at zero; code that divides by either has to deal with that value first.
  uint32_t NbHeuresParJour = 0;
  uint32_t NbPlacesParHeure = 0;
};
KS_TYPE_RECORD(TParametresGrilleHoraire, JoursOuvres, NbHeuresParJour, NbPlacesParHeure)

// Settings of the service connection and of the automatic update.
struct TInfosConnexionServiceNTClient {
  QString Adresse;
  QString Port;
  QString Login;
  QString MotDePasse;
};
KS_TYPE_RECORD(TInfosConnexionServiceNTClient, Adresse, Port, Login, MotDePasse)

struct TInfosMiseAJourAutomatique {
  bool Active = false;
  uint32_t HeureFixe = 0;
  bool AuDemarrage = false;
};
KS_TYPE_RECORD(TInfosMiseAJourAutomatique, Active, HeureFixe, AuDemarrage)

// The faults.
class REFichierDejaExistant : public ERemotableException {
  // Nothing is added to the base class: the type alone tells the console which fault occurred, so
  // these empty classes must not be merged.
  KS_CLASSE(REFichierDejaExistant, ERemotableException)
 public:
  using ERemotableException::ERemotableException;
};
KS_TYPE_FAUTE(REFichierDejaExistant)

struct TProprietesFichierDejaExistantAvecDate {
  // The properties of the fault live in a record of their own, which lets KS_TYPE_RECORD describe
  // them like any other value.
  TXSDateTime DateFichier;
};
KS_TYPE_RECORD(TProprietesFichierDejaExistantAvecDate, DateFichier)

class REFichierDejaExistantAvecDate : public ERemotableException {
  // Derives from ERemotableException, not from REFichierDejaExistant: a handler that catches the
  // undated fault does not catch this one, so both need handling.
  KS_CLASSE(REFichierDejaExistantAvecDate, ERemotableException)
  KS_PROPRIETES_FAUTE(Proprietes)
 public:
  using ERemotableException::ERemotableException;
  // The name must stay the one given to KS_PROPRIETES_FAUTE above. The date has to be filled
  // before the throw, since the inherited constructors know nothing of it.
  TProprietesFichierDejaExistantAvecDate Proprietes;
};
KS_TYPE_FAUTE(REFichierDejaExistantAvecDate)

class REMotDePasseNonValide : public ERemotableException {
  KS_CLASSE(REMotDePasseNonValide, ERemotableException)
 public:
  using ERemotableException::ERemotableException;
};
KS_TYPE_FAUTE(REMotDePasseNonValide)

class REMiseEnServiceImpossibleMdpSPRNonValide : public ERemotableException {
  KS_CLASSE(REMiseEnServiceImpossibleMdpSPRNonValide, ERemotableException)
 public:
  using ERemotableException::ERemotableException;
};
KS_TYPE_FAUTE(REMiseEnServiceImpossibleMdpSPRNonValide)

class REDesactivationImpossibleClientsConnectes : public ERemotableException {
  KS_CLASSE(REDesactivationImpossibleClientsConnectes, ERemotableException)
 public:
  using ERemotableException::ERemotableException;
};
KS_TYPE_FAUTE(REDesactivationImpossibleClientsConnectes)

}  // namespace ks
