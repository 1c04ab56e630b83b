#include "core/application/OptionsWrapper.h"

#include <QFileInfo>
#include <mutex>

#include "core/application/LigneDeCommande.h"
#include "core/application/MessagesSimples.h"
#include "core/objects/ChainesRessources.h"
#include "core/system/Fichiers.h"
#include "core/system/FluxFichier.h"
#include "core/text/RoutinesTexte.h"
#include "core/text/Xml.h"

namespace ks {

KS_CHAINE_RESSOURCE(OptionsWrapper, TitreModification, "Modification de %1 (%2)")
KS_CHAINE_RESSOURCE(OptionsWrapper, LireFichierEnRelease,
                    "Voulez-vous lire le fichier xml (%1) d'options alors que le logiciel a été compilé en mode "
                    "release\r\net que le fichier xml ne contient pas forcément les options de production ?")

using enum TypeTypeProp;

namespace {

TypeSensLiaison Sens(TypeModeLiaison AMode) {
  return AMode == TypeModeLiaison::mlValidWrapper ? TypeSensLiaison::sLire : TypeSensLiaison::sEcrire;
}

// The names of the values AMin..AMax of an enumeration's description.
TypeListeString NomsValeurs(const TTypeInfo& AType, int64_t AMin, int64_t AMax) {
  TypeListeString noms;
  for (int64_t v = AMin; v <= AMax; ++v)
    noms.Append(v >= 0 && v < AType.NomsEnum.size() ? AType.NomsEnum[qsizetype(v)] : QString::number(v));
  return noms;
}

// A set as the set-text encoder writes it: "[" + the members in ascending
// order, a run of two or more as first ".." last, a single one as its
// number, separated by "," + "]".
QString EnsembleEnPlages(const TypeByteSet& AEnsemble) {
  QStringList parties;
  int membre = 0;
  while (membre < 256) {
    if (!AEnsemble.Contient(uint8_t(membre))) {
      ++membre;
      continue;
    }
    int fin = membre;
    while (fin + 1 < 256 && AEnsemble.Contient(uint8_t(fin + 1))) ++fin;
    parties << (fin > membre ? QStringLiteral("%1..%2").arg(membre).arg(fin) : QString::number(membre));
    membre = fin + 1;
  }
  return "[" + parties.join(u',') + "]";
}

// Lays out the elements under AElement one per line (LF), indented by two spaces
// per level; the texts of the value elements are left as they are.
void Indenter(TNoeudXml AElement, int ANiveau) {
  const std::vector<TNoeudXml> enfants = AElement.ElementsEnfants();
  if (enfants.empty()) return;
  const QString retrait = QStringLiteral("\n") + QString(2 * (ANiveau + 1), u' ');
  for (const TNoeudXml& enfant : enfants) {
    AElement.InsererTexte(retrait, enfant);
    Indenter(enfant, ANiveau + 1);
  }
  AElement.InsererTexte(QStringLiteral("\n") + QString(2 * ANiveau, u' '), TNoeudXml());
}

}  // namespace

// ---------------------------------------------------------------------------
// TOptionsWrapperClass

void TOptionsWrapperClass::ChargerDepuisFichier() const {
  if (std::unique_ptr<TOptionsWrapper> page = Create()) page->FromFile();
}

// ---------------------------------------------------------------------------
// TOptionsWrapper: binding

TOptionsWrapper::TOptionsWrapper()
    : FValeurOptions(std::make_unique<TProprietes>()), FValeursParDefaut(std::make_unique<TProprietes>()) {}

TOptionsWrapper::~TOptionsWrapper() = default;

TAutreInfo& TOptionsWrapper::AjouterAutreInfo(const QString& APath, const QString& ADescription) {
  auto info = std::make_unique<TAutreInfo>();
  info->Description = ADescription;
  FAutresInfos.emplace_back(APath, std::move(info));
  return *FAutresInfos.back().second;
}

const TAutreInfo* TOptionsWrapper::AutreInfo(const QString& APath) const {
  for (const auto& [path, info] : FAutresInfos)
    if (path.compare(APath, Qt::CaseInsensitive) == 0) return info.get();
  return nullptr;
}

namespace {
// The binding shared by the scalar kinds.
template <class T>
void LierScalaire(TProprietes& AValeurs, TProprietes& ADefauts, const QString& APath, T& AVariable, T ADefaut,
                  TypeModeLiaison AMode) {
  AValeurs.Lier(APath, AVariable, Sens(AMode));
  if (AMode == TypeModeLiaison::mlInitWrapper) ADefauts.Lier(APath, ADefaut, TypeSensLiaison::sEcrire);
}
}  // namespace

#define KS_BIND_SCALAIRE(T, TDefaut)                                                                      \
  void TOptionsWrapper::Bind(const QString& APath, T& AVariable, TDefaut ADefaut, const QString& ADescription, \
                             TypeModeLiaison AMode) {                                                      \
    LierScalaire<T>(*FValeurOptions, *FValeursParDefaut, APath, AVariable, ADefaut, AMode);                \
    if (AMode == TypeModeLiaison::mlInitWrapper) AjouterAutreInfo(APath, ADescription);                    \
  }

KS_BIND_SCALAIRE(int32_t, int32_t)
KS_BIND_SCALAIRE(uint32_t, uint32_t)
KS_BIND_SCALAIRE(int64_t, int64_t)
KS_BIND_SCALAIRE(Extended, Extended)
KS_BIND_SCALAIRE(double, double)
KS_BIND_SCALAIRE(TDateTime, TDateTime)
KS_BIND_SCALAIRE(QString, const QString&)
KS_BIND_SCALAIRE(bool, bool)

#undef KS_BIND_SCALAIRE

void TOptionsWrapper::BindEnum(const QString& APath, uint8_t& AVariable, uint8_t ADefaut, const QString& ADescription,
                               const TTypeInfo* ATypeInfo, TypeModeLiaison AMode) {
  FValeurOptions->LierEnum(APath, AVariable, Sens(AMode));
  if (AMode != TypeModeLiaison::mlInitWrapper) return;
  FValeursParDefaut->LierEnum(APath, ADefaut, TypeSensLiaison::sEcrire);
  TAutreInfo& info = AjouterAutreInfo(APath, ADescription);
  if (ATypeInfo) {
    info.StrDuType = ATypeInfo->Nom;
    info.MinEnum = int32_t(ATypeInfo->MinValue);
    info.ListeEnum = NomsValeurs(*ATypeInfo, ATypeInfo->MinValue, ATypeInfo->MaxValue);
  }
}

void TOptionsWrapper::BindSet(const QString& APath, void* AVariable, const void* ADefaut, const QString& ADescription,
                              int32_t ATaille, const TTypeInfo* ATypeInfo, TypeModeLiaison AMode) {
  FValeurOptions->LierSet(APath, AVariable, ATaille, Sens(AMode));
  if (AMode != TypeModeLiaison::mlInitWrapper) return;
  FValeursParDefaut->AjouterSet(APath, ADefaut, ATaille);
  TAutreInfo& info = AjouterAutreInfo(APath, ADescription);
  const TTypeInfo* element = ATypeInfo ? ATypeInfo->TypeElement : nullptr;
  if (element) {
    info.StrDuType = element->Nom;
    info.MinEnum = int32_t(element->MinValue);
    if (element->Kind == TTypeKind::tkEnumeration)
      info.ListeEnum = NomsValeurs(*element, element->MinValue, element->MaxValue);
  }
}

void TOptionsWrapper::AddSubTree(const QString& APath) {
  for (TProprietes* arbre : {FValeurOptions.get(), FValeursParDefaut.get()})
    if (!arbre->ProprieteExiste(APath)) arbre->Ajouter(APath, TypeValeurProp(std::make_unique<TProprietes>()));
}

void TOptionsWrapper::Vider() {
  FValeurOptions->Vider();
  FValeursParDefaut->Vider();
  FAutresInfos.clear();
}

void TOptionsWrapper::Initialiser() {
  Vider();
  BindOptions(TypeModeLiaison::mlInitWrapper);
}

void TOptionsWrapper::Valider() { BindOptions(TypeModeLiaison::mlValidWrapper); }

// ---------------------------------------------------------------------------
// TOptionsWrapper: the options by number

int32_t TOptionsWrapper::NbOptions() const {
  int32_t nombre = 0;
  for (auto it = FValeurOptions->begin(); it != FValeurOptions->end(); ++it) ++nombre;
  return nombre;
}

bool TOptionsWrapper::TrouverOption(int32_t ANumero, QString& APath, TypeValeurProp& AValeur) const {
  APath.clear();
  AValeur = TypeValeurProp();
  if (ANumero < 0) return false;
  int32_t numero = 0;
  for (const TypeCoupleEnumere& couple : *FValeurOptions)
    if (numero++ == ANumero) {
      APath = couple.PathProp;
      AValeur = couple.ValeurProp;
      return true;
    }
  return false;
}

QString TOptionsWrapper::StrIdentifiant(int32_t ANumero) const {
  QString path;
  TypeValeurProp valeur;
  TrouverOption(ANumero, path, valeur);
  return path;
}

QString TOptionsWrapper::StrDescription(int32_t ANumero) const {
  const TAutreInfo* info = AutreInfo(StrIdentifiant(ANumero));
  return info ? info->Description : QString();
}

QString TOptionsWrapper::StrType(int32_t ANumero) const {
  QString path;
  TypeValeurProp valeur;
  TrouverOption(ANumero, path, valeur);
  const TAutreInfo* info = AutreInfo(path);
  if (info && !info->StrDuType.isEmpty()) return info->StrDuType;
  switch (valeur.TypeProp) {
    case tvInteger: return QStringLiteral("Integer");
    case tvCardinal: return QStringLiteral("Cardinal");
    case tvInt64: return QStringLiteral("Int64");
    case tvExtended: return QStringLiteral("Extended");
    case tvString: return QStringLiteral("STRING");
    case tvBoolean: return QStringLiteral("Boolean");
    case tvProprietes: return QStringLiteral("Proprietes");
    case tvSet: return QStringLiteral("Set");
    case tvBlob: return QStringLiteral("Blob");
    case tvTDateTime: return QStringLiteral("TDateTime");
  }
  return {};
}

QString TOptionsWrapper::StrValeur(int32_t ANumero) const {
  QString path;
  TypeValeurProp valeur;
  TrouverOption(ANumero, path, valeur);
  const TAutreInfo* info = AutreInfo(path);
  const int32_t minEnum = info ? info->MinEnum : 0;
  const TypeListeString noms = info ? info->ListeEnum : TypeListeString();
  const TFormatSettings reglages;
  switch (valeur.TypeProp) {
    case tvInteger: {
      const int64_t indice = int64_t(valeur.VInteger) - minEnum;
      if (noms.Count() > 0 && indice >= 0 && indice < noms.Count()) return noms.GetVal(int32_t(indice));
      return QString::number(indice);
    }
    case tvCardinal: return QString::number(valeur.VCardinal);
    case tvInt64: return QString::number(valeur.VInt64);
    case tvExtended: return FloatToStr(valeur.VExtended, reglages);
    case tvTDateTime: return DateToStr(TDateTime(valeur.VTDateTime), reglages);
    case tvString: return QString::fromUtf8(valeur.VString);
    case tvBoolean: return valeur.VBoolean ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
    case tvProprietes: return QStringLiteral("...");
    case tvBlob: return QStringLiteral("Blob");
    case tvSet: {
      if (noms.Count() == 0) return EnsembleEnPlages(valeur.VSet);
      QStringList membres;
      for (int i = 0; i < 256; ++i) {
        if (!valeur.VSet.Contient(uint8_t(i))) continue;
        const int64_t indice = int64_t(i) - minEnum;
        membres << (indice >= 0 && indice < noms.Count() ? noms.GetVal(int32_t(indice)) : QString::number(i));
      }
      return "[" + membres.join(QStringLiteral(", ")) + "]";
    }
  }
  return {};
}

bool TOptionsWrapper::EstValeurParDefaut(int32_t ANumero) const {
  QString path;
  TypeValeurProp valeur;
  TrouverOption(ANumero, path, valeur);
  return valeur == FValeursParDefaut->GetAvecException(path);
}

bool TOptionsWrapper::EditerOptionNumero(int32_t ANumero, QObject* AParent) {
  QString path;
  TypeValeurProp valeur;
  if (!TrouverOption(ANumero, path, valeur)) return true;
  if (valeur.TypeProp == tvBoolean) {
    FValeurOptions->Affecter(path, !valeur.VBoolean);
    return true;
  }
  if (!FOptionSaisiesDiverses) return true;
  const TAutreInfo* info = AutreInfo(path);
  const QString titre = OptionsWrapper_RS_TitreModification().arg(path, StrType(ANumero));
  if (FOptionSaisiesDiverses->SaisirValeur(valeur, titre, info ? info->MinEnum : 0,
                                            info ? info->ListeEnum : TypeListeString(), AParent))
    FValeurOptions->Affecter(path, valeur);
  return true;
}

bool TOptionsWrapper::AffecterValeurParDefautAOptionNumero(int32_t ANumero) {
  QString path;
  TypeValeurProp valeur;
  if (TrouverOption(ANumero, path, valeur)) FValeurOptions->Affecter(path, FValeursParDefaut->GetAvecException(path));
  return true;
}

// ---------------------------------------------------------------------------
// TOptionsWrapper: the saved file

QString TOptionsWrapper::FichierSauvegarde() const {
  const QFileInfo programme(TEmplacementFichiersOptions::CheminProgramme());
  QString dossier = programme.absolutePath();
  if (!dossier.endsWith(u'/')) dossier += u'/';
  return dossier + FNomOptions + "_" + programme.completeBaseName() + "_POD.xml";
}

void TOptionsWrapper::ToFile() {
  try {
    TDocumentXml document;
    TNoeudXml racine = document.CreerElementDocument(QStringLiteral("Options"));
    TSauvegardeurXML::EcrireXML(*FValeurOptions, racine);
    Indenter(racine, 0);
    const QByteArray octets = document.EnOctets();
    TFileStream flux(FichierSauvegarde(), TypeOuvertureFichier::ofCreation, TypePartageFichier::pfExclusif);
    if (flux.Write(octets.constData(), int32_t(octets.size())) == octets.size()) (void)flux.Flush();
  } catch (const std::exception&) {
    // Saving never reports a failure.
  }
}

void TOptionsWrapper::FromFile() {
  const QString fichier = FichierSauvegarde();
  if (!TFile::Exists(fichier)) return;
  if (TLigneDeCommande::ParamCount() == 0) {
    const QString question = OptionsWrapper_RS_LireFichierEnRelease().arg(ClassName());
    TypeBoutonsMessage boutons{TypeBoutonMessage::bmOui, TypeBoutonMessage::bmNon};
    if (AfficherMessageSimple(true, question, QString(), TypeMessageSimple::tmsErreur, boutons, nullptr, false, false,
                              0) != ResultatModalOui)
      return;
  }
  try {
    const std::unique_ptr<TDocumentXml> document = TDocumentXml::ChargerFichier(fichier);
    auto lues = std::make_unique<TProprietes>();
    TSauvegardeurXML::LireXML(*lues, document->ElementDocument());
    for (const QString& path : OptionsNonLuesDepuisFichier()) lues->Supprimer(path, false);
    AppliquerValeurs(std::move(lues));
  } catch (const std::exception&) {
    TFile::Delete(fichier);
  }
}

void TOptionsWrapper::AppliquerValeurs(std::unique_ptr<TProprietes> ALues) {
  // The page takes the variables' values first, to give them back should a
  // value of the file not fit its variable halfway through.
  Initialiser();
  std::swap(FValeurOptions, ALues);
  try {
    Valider();
  } catch (...) {
    std::swap(FValeurOptions, ALues);
    Valider();
    throw;
  }
}

void TOptionsWrapper::DeleteFile() { TFile::Delete(FichierSauvegarde()); }

// ---------------------------------------------------------------------------
// TEmplacementFichiersOptions

namespace {
struct TEtatEmplacement {
  std::mutex Verrou;
  std::optional<QString> CheminProgramme;
  bool Enregistre = false;
};

TEtatEmplacement& EtatEmplacement() {
  static TEtatEmplacement etat;
  return etat;
}
}  // namespace

QString TEmplacementFichiersOptions::CheminProgramme() {
  TEtatEmplacement& etat = EtatEmplacement();
  {
    std::lock_guard verrou(etat.Verrou);
    if (etat.CheminProgramme) return *etat.CheminProgramme;
  }
  // The saved files are applied at start, possibly before the application
  // object exists: the system's name of the executable is known by then.
  return CheminExecutable();
}

void TEmplacementFichiersOptions::Definir(std::optional<QString> ACheminProgramme) {
  TEtatEmplacement& etat = EtatEmplacement();
  bool enregistrer = false;
  {
    std::lock_guard verrou(etat.Verrou);
    etat.CheminProgramme = std::move(ACheminProgramme);
    enregistrer = !std::exchange(etat.Enregistre, true);
  }
  if (enregistrer) EnregistrerFinalisation(Class());
}

void TEmplacementFichiersOptions::Finaliser() {
  TEtatEmplacement& etat = EtatEmplacement();
  std::lock_guard verrou(etat.Verrou);
  etat.CheminProgramme.reset();
  etat.Enregistre = false;
}

// ---------------------------------------------------------------------------
// Record pages

void TOptionsWrapperRTTIBase::InitialiserDescription(const TDescriptionOptions& ADescription) {
  if (!ADescription.NomsOptions.isEmpty()) FNomOptions = ADescription.NomsOptions.last();
  FOpts.clear();
  AjouterChamps(ADescription, 0, QString());
}

void TOptionsWrapperRTTIBase::AjouterChamps(const TDescriptionOptions& ADescription, std::size_t APosition,
                                            const QString& APrefixe) {
  for (const TChampOptions& champ : ADescription.Champs) {
    if (!champ.Type && !champ.Groupe) continue;  // a field the description cannot type
    const std::size_t position = APosition + champ.Offset;
    for (const QString& description : champ.Declarations)
      FOpts.push_back({APrefixe + champ.Nom, description, int32_t(position), int32_t(champ.Taille), champ.Type});
    if (champ.Groupe) AjouterChamps(*champ.Groupe, position, APrefixe + champ.Nom + ".");
  }
}

void TOptionsWrapperRTTIBase::BindOptionsRecord(void* AGlobal, const void* ADefaut, TypeModeLiaison AMode) {
  for (const TypeInfoOpt& opt : FOpts) {
    void* variable = static_cast<char*>(AGlobal) + opt.Offset;
    const void* defaut = static_cast<const char*>(ADefaut) + opt.Offset;
    const TTypeInfo* type = opt.TypeInf;
    if (!type) continue;
    if (type == TypeInfo<bool>()) {
      Bind(opt.Name, *static_cast<bool*>(variable), *static_cast<const bool*>(defaut), opt.Descr, AMode);
    } else if (type == TypeInfo<uint32_t>()) {
      Bind(opt.Name, *static_cast<uint32_t*>(variable), *static_cast<const uint32_t*>(defaut), opt.Descr, AMode);
    } else if (type == TypeInfo<int32_t>()) {
      Bind(opt.Name, *static_cast<int32_t*>(variable), *static_cast<const int32_t*>(defaut), opt.Descr, AMode);
    } else if (type == TypeInfo<QString>()) {
      Bind(opt.Name, *static_cast<QString*>(variable), *static_cast<const QString*>(defaut), opt.Descr, AMode);
    } else if (type->Kind == TTypeKind::tkEnumeration && type->Taille == 1) {
      BindEnum(opt.Name, *static_cast<uint8_t*>(variable), *static_cast<const uint8_t*>(defaut), opt.Descr, type,
               AMode);
    } else if (type->Kind == TTypeKind::tkSet) {
      BindSet(opt.Name, variable, defaut, opt.Descr, opt.Taille, type, AMode);
    } else if (type->Kind == TTypeKind::tkFloat && type->Taille == sizeof(double)) {
      Bind(opt.Name, *static_cast<double*>(variable), *static_cast<const double*>(defaut), opt.Descr, AMode);
    } else if (type->Kind == TTypeKind::tkFloat && type->FloatType == TFloatType::ftExtended) {
      Bind(opt.Name, *static_cast<Extended*>(variable), *static_cast<const Extended*>(defaut), opt.Descr, AMode);
    }
    // Any other type (Int64, Single, smaller integers, records...) is not bound.
  }
}

// ---------------------------------------------------------------------------
// The library options page

const TDescriptionOptions* DescriptionOptions(TypeOptionsLibrairies*) {
  using R = TypeOptionsLibrairies;
  static const TDescriptionOptions trace{{}, {KS_CHAMP_OPTION(TypeOptionsLibrairiesTrace, actif, "activation des traces")}};
  using Xi = TypeOptionsLibrairiesXi;
  static const TDescriptionOptions xi{
      {},
      {KS_CHAMP_OPTION(Xi, debugxi, "debug des xi"),
       KS_CHAMP_OPTION(Xi, decalagenumeros, "décalage numéros articles des xi (désactivez pour cacher les bugs)"),
       KS_CHAMP_OPTION(Xi, verifximodifie, "vérification de non validation"),
       KS_CHAMP_OPTION(Xi, verifindexes, "vérification des indexes"),
       KS_CHAMP_OPTION(Xi, IgnoreCheckCurrent, "ignore interdiction usage article \"courant\"")}};
  static const TDescriptionOptions assertions{
      {},
      {KS_CHAMP_OPTION(TypeOptionsLibrairiesAssertions, asm_int_3, "Point d'arrêt automatique sur assertion fausse")}};
  using NetBase = TypeOptionsLibrairiesNetBase;
  static const TDescriptionOptions netbase{
      {},
      {KS_CHAMP_OPTION(NetBase, affichageTrace, "Affichage du compte rendu de la lecture et écriture"),
       KS_CHAMP_OPTION(NetBase, verificationpostlecture, "Déclenche une vérification postlecture"),
       KS_CHAMP_OPTION(NetBase, boitechecktransactionclient,
                       "Boite si création transaction pas en simulation côté client"),
       KS_CHAMP_OPTION(NetBase, NouvelleBaseCommeExemple, "Nouvelle base considérée comme base exemple")}};
  static const TDescriptionOptions database{
      {},
      {KS_CHAMP_OPTION(TypeOptionsLibrairiesDatabase, coutVerificateurs,
                       "trace la durée des vérificateurs les plus coûteux dans le journal des outils de "
                       "développement")}};
  using ResultatBase = TypeOptionsLibrairiesResultatBase;
  static const TDescriptionOptions resultatbase{
      {},
      {KS_CHAMP_OPTION(ResultatBase, tracer,
                       "trace chaque déclenchement d'un résultat de base dans le journal des outils de développement"),
       KS_CHAMP_OPTION(ResultatBase, tracerpileappel,
                       "trace la pile d'appels après chaque déclenchement d'un résultat de base dans le journal des "
                       "outils de développement"),
       KS_CHAMP_OPTION(ResultatBase, profondeurpileappels, "Profondeur pile d'appels (-1 pour tracer la pile complète)")}};
  using ServeurHttp = TypeOptionsLibrairiesServeurHttp;
  static const TDescriptionOptions serveurhttp{
      {},
      {KS_CHAMP_OPTION(ServeurHttp, TracesThreadEcoute, "Active les traces du thread d'écoute du TServeurHttp"),
       KS_CHAMP_OPTION(ServeurHttp, ActiverKeepAlive, "Activer le keep-alive")}};
  using Reseau = TypeOptionsLibrairiesReseau;
  static const TDescriptionOptions reseau{
      {},
      {KS_CHAMP_OPTION(Reseau, TaillePaquetsFlux, "Taille des \"paquets\" lors de l'envoi de flux (en Ko)"),
       KS_CHAMP_OPTION(Reseau, TraceChargementBase, "Trace des temps de transfert de flux"),
       KS_CHAMP_OPTION(Reseau, TraceEvenementsCommunication, "Trace des évènements reseau")}};
  using GestionTransfertFlux = TypeOptionsLibrairiesGestionTransfertFlux;
  static const TDescriptionOptions gestionTransfertFlux{
      {},
      {KS_CHAMP_OPTION(GestionTransfertFlux, CalculEmpreinteFluxComplet,
                       "Calcule une empreinte du flux complet côté serveur"),
       KS_CHAMP_OPTION(GestionTransfertFlux, TraceCalculFluxMinimal,
                       "Activation trace de la fabrication du flux minimum")}};
  static const TDescriptionOptions guiQuarn{
      {},
      {KS_CHAMP_OPTION(TypeOptionsLibrairiesGuiQuarn, DelaiEditabiliteDoubleClicMultilignes,
                       "Pour que l'édition de cellule fonctionne avec élément multilignes")}};
  using LancementADistance = TypeOptionsLibrairiesLancementADistance;
  static const TDescriptionOptions lancementADistance{
      {},
      {KS_CHAMP_OPTION(LancementADistance, PauseAvantLancementCopieLocale,
                       "Debug du lancement à distance (pour afficher une pause avant le lancement de la copie "
                       "locale)"),
       KS_CHAMP_OPTION(LancementADistance, Simuler,
                       "Test du lancement à distance (pour simuler un lancement à distance)")}};
  static const TDescriptionOptions info{
      {QStringLiteral("Options Librairies")},
      {KS_CHAMP_OPTION(R, debug, "active le mode de debug (accès aux menus + infos détaillées)"),
       KS_GROUPE_OPTIONS(R, trace, trace), KS_GROUPE_OPTIONS(R, xi, xi), KS_GROUPE_OPTIONS(R, assertions, assertions),
       KS_GROUPE_OPTIONS(R, netbase, netbase), KS_GROUPE_OPTIONS(R, database, database),
       KS_GROUPE_OPTIONS(R, resultatbase, resultatbase), KS_GROUPE_OPTIONS(R, serveurhttp, serveurhttp),
       KS_GROUPE_OPTIONS(R, reseau, reseau), KS_GROUPE_OPTIONS(R, GestionTransfertFlux, gestionTransfertFlux),
       KS_GROUPE_OPTIONS(R, GuiQuarn, guiQuarn), KS_GROUPE_OPTIONS(R, LancementADistance, lancementADistance)}};
  return &info;
}

TOptionsWrapperLibrairies::TOptionsWrapperLibrairies() {
  InitialiserRTTI(&OptionsLibrairies, OptionsLibrairiesParDefaut);
}

// ---------------------------------------------------------------------------
// The product-common options page

const TypeOptionsCommunProduits OptionsCommunProduitsParDefaut{};
TypeOptionsCommunProduits OptionsCommunProduits{};

void InitialiserOptionsCommunProduits() { OptionsCommunProduits = OptionsCommunProduitsParDefaut; }

const TDescriptionOptions* DescriptionOptions(TypeOptionsCommunProduits*) {
  using R = TypeOptionsCommunProduits;
  using TraceTacheAuto = TypeOptionsCommunProduitsTraceTacheAuto;
  static const TDescriptionOptions tracetacheauto{
      {},
      {KS_CHAMP_OPTION(TraceTacheAuto, compactagebase, "active les traces de la tache de compactage"),
       KS_CHAMP_OPTION(TraceTacheAuto, niveauarchivagebase,
                       "Niveau des traces de la tache d'archivage (1 = normal, 2 = détaillé"),
       KS_CHAMP_OPTION(TraceTacheAuto, niveausauvegardebase,
                       "Niveau des traces de la tache de sauvegarde (1 = normal, 2 = détaillé")}};
  using ExportSTS = TypeOptionsCommunProduitsDemandeExportSTS;
  static const TDescriptionOptions demandeexportsts{
      {},
      {KS_CHAMP_OPTION(ExportSTS, urltestactive, "activation url de test de demande d'export ZOL vers STS"),
       KS_CHAMP_OPTION(ExportSTS, urltest, "url de test de demande d'export ZOL vers STS")}};
  using ExportENT = TypeOptionsCommunProduitsDemandeExportENT;
  static const TDescriptionOptions demandeexportent{
      {},
      {KS_CHAMP_OPTION(ExportENT, urltestactive, "activation url de test de demande d'export ZOL vers les ENT"),
       KS_CHAMP_OPTION(ExportENT, urltest, "url de test de demande d'export ZOL vers les ENT")}};
  using InfosDyn = TypeOptionsCommunProduitsInfosDynServiceWeb;
  static const TDescriptionOptions infosdynserviceweb{
      {},
      {KS_CHAMP_OPTION(InfosDyn, urltestactive, "activation url de test du service web des infos dynamiques"),
       KS_CHAMP_OPTION(InfosDyn, urltest, "url de test du service web des infos dynamiques"),
       KS_CHAMP_OPTION(InfosDyn, url, "url du service web des infos dynamiques"),
       KS_CHAMP_OPTION(InfosDyn, MagicKey, "clé d'accès au service web des infos dynamiques")}};
  using EspaceClient = TypeOptionsCommunProduitsEspaceClientTest;
  static const TDescriptionOptions espaceClientTest{
      {},
      {KS_CHAMP_OPTION(EspaceClient, urlactive, "activation url de test de l'espace client"),
       KS_CHAMP_OPTION(EspaceClient, url, "url de test de l'espace client")}};
  using RapportErreur = TypeOptionsCommunProduitsRapportErreurTest;
  static const TDescriptionOptions rapportErreurTest{
      {},
      {KS_CHAMP_OPTION(RapportErreur, urlactive, "activation url de test du rapport d'erreur"),
       KS_CHAMP_OPTION(RapportErreur, url, "url de test du rapport d'erreur")}};
  using Sms = TypeOptionsCommunProduitsSMS;
  static const TDescriptionOptions sms{
      {},
      {KS_CHAMP_OPTION(Sms, Envoyer, "Désactiver cette option pour tests"),
       KS_CHAMP_OPTION(Sms, TracerEnvoi, "Tracer la requête émise"),
       KS_CHAMP_OPTION(Sms, TracerReponse, "Tracer la réponse"),
       KS_CHAMP_OPTION(Sms, ModeTest, "Utiliser le serveur sms de test"),
       KS_CHAMP_OPTION(Sms, NomServeurTest, "Nom du Serveur SMS de test"),
       KS_CHAMP_OPTION(Sms, PortServeurTest, "Port du Serveur SMS de test"),
       KS_CHAMP_OPTION(Sms, VersionGestionnaireSMS, "Numero de version du gestionnaire de SMS (0 = par défaut)"),
       KS_CHAMP_OPTION(Sms, NbSMSEnvoyesParPaquet, "Taille des paquets (en nombre de SMS) pour l'envoi des SMS"),
       KS_CHAMP_OPTION(Sms, NbSMSIDEnvoyesParPaquet,
                       "Taille des paquets (en nombre de SMSID) pour la mise à jour des SMS"),
       KS_CHAMP_OPTION(Sms, NomServeur, "Nom du Serveur SMS"),
       KS_CHAMP_OPTION(Sms, PortServeur, "Port du Serveur SMS"),
       KS_CHAMP_OPTION(Sms, AutoriteServeurTest,
                       "Fichier PEM des autorités de certification du Serveur SMS de test"),
       KS_CHAMP_OPTION(Sms, PageEtats, "Page des états du Serveur SMS"),
       KS_CHAMP_OPTION(Sms, PageFacture, "Page des factures du Serveur SMS")}};
  using Notifiant = TypeOptionsCommunProduitsNotifiantReseau;
  static const TDescriptionOptions notifiantReseau{
      {},
      {KS_CHAMP_OPTION(Notifiant, Seuil, "Seuil de déclenchement d'envoi des notifications"),
       KS_CHAMP_OPTION(Notifiant, NbNotifications, "Nombre de notifications simultanné")}};
  using ServeurHttp = TypeOptionsCommunProduitsServeurHttp;
  static const TDescriptionOptions serveurhttp{
      {},
      {KS_CHAMP_OPTION(ServeurHttp, TracesThreadEcoute, ""),
       KS_CHAMP_OPTION(ServeurHttp, SddlListeReservationsUrl,
                       "Affiche le contenu SDDL dans la liste des réservations d'URL")}};
  using Sauvegarde = TypeOptionsCommunProduitsSauvegardeServeur;
  static const TDescriptionOptions sauvegardeserveur{
      {},
      {KS_CHAMP_OPTION(Sauvegarde, changementinterdit,
                       "Les paramètres de sauvegarde et d'archivage écrits sont tels qu'ils ont été lus"),
       KS_CHAMP_OPTION(Sauvegarde, enminutes, "fréquence sauvegarde en minutes")}};
  static const TDescriptionOptions info{
      {QStringLiteral("Options CommunProduits")},
      {KS_CHAMP_OPTION(R, debug, "active le mode de debug"),
       KS_CHAMP_OPTION(R, autoriserlancementserveursansservicent,
                       "autoriser lancement serveur sans interface graphique hors service windows"),
       KS_CHAMP_OPTION(R, autoriser_mdpSPR_vide, "autorise un mot de passe vide pour SPR"),
       KS_GROUPE_OPTIONS(R, tracetacheauto, tracetacheauto),
       KS_CHAMP_OPTION(R, autoriser_motdepasseadminvide,
                       "supprime le contrôle sur la taille du mot de passe administrateur"),
       KS_GROUPE_OPTIONS(R, demandeexportsts, demandeexportsts),
       KS_GROUPE_OPTIONS(R, demandeexportent, demandeexportent),
       KS_GROUPE_OPTIONS(R, infosdynserviceweb, infosdynserviceweb),
       KS_GROUPE_OPTIONS(R, EspaceClientTest, espaceClientTest),
       KS_GROUPE_OPTIONS(R, RapportErreurTest, rapportErreurTest),
       KS_GROUPE_OPTIONS(R, SMS, sms),
       KS_CHAMP_OPTION(R, VerifRegistreMenuQuarn,
                       "Spécifie s'il faut vérifier dans le registre Windows qu'on peut afficher le menu quarn"),
       KS_GROUPE_OPTIONS(R, NotifiantReseau, notifiantReseau),
       KS_GROUPE_OPTIONS(R, serveurhttp, serveurhttp),
       KS_GROUPE_OPTIONS(R, sauvegardeserveur, sauvegardeserveur),
       KS_CHAMP_OPTION(R, ActiverMaileva, "Active ou non les fonctionnalités Maileva"),
       KS_CHAMP_OPTION(R, UrlExportAutoHebergement,
                       "Url de test d'esport automatique vers VELMARA hébergé (vide pour utiliser celle de prod)"),
       KS_CHAMP_OPTION(R, BackupAutoActif,
                       "Permet de désactiver le backup auto (celui qui va à côté de la base)")}};
  return &info;
}

TOptionsWrapperCommunProduits::TOptionsWrapperCommunProduits() {
  InitialiserRTTI(&OptionsCommunProduits, OptionsCommunProduitsParDefaut);
}

QStringList TOptionsWrapperCommunProduits::OptionsNonLuesDepuisFichier() const {
  return {QStringLiteral("autoriser_mdpSPR_vide"), QStringLiteral("autoriser_motdepasseadminvide")};
}

// ---------------------------------------------------------------------------
// The web-file options page

TypeOptionsCommunProduitsFichiersInternet OptionsCommunProduitsFichiersInternet =
    OptionsCommunProduitsFichiersInternetParDefaut;

void InitialiserOptionsCommunProduitsFichiersInternet() {
  OptionsCommunProduitsFichiersInternet = OptionsCommunProduitsFichiersInternetParDefaut;
}

const TDescriptionOptions* DescriptionOptions(TypeOptionsCommunProduitsFichiersInternet*) {
  using R = TypeOptionsCommunProduitsFichiersInternet;
  using Offuscateur = TypeOptionsCommunProduitsFichiersInternetOffuscateur;
  static const TDescriptionOptions offuscateur{
      {},
      {KS_CHAMP_OPTION(Offuscateur, ActiverOffuscateurJs, "Activer offuscateur Javascript"),
       KS_CHAMP_OPTION(Offuscateur, ActiverOffuscateurCss, "Activer offuscateur Css"),
       KS_CHAMP_OPTION(Offuscateur, ActiverTrace, "Activer trace offuscateur"),
       KS_CHAMP_OPTION(Offuscateur, SupprimerCommentaires, "Supprimer les commentaires"),
       KS_CHAMP_OPTION(Offuscateur, SupprimerCaracteresInutile, "Supprimer les caracteres inutiles (fichiers Js)"),
       KS_CHAMP_OPTION(Offuscateur, SupprimerAssert, "Supprimer les assert (fichiers Js)"),
       KS_CHAMP_OPTION(Offuscateur, SupprimerZonesDebug, "Supprimer les zones DEBUG \"/*[IF DEBUG]*/\""),
       KS_CHAMP_OPTION(Offuscateur, MaxCaracteresLigne, "Nombre Max de caracteres par ligne (0 : pas de contrôle)")}};
  static const TDescriptionOptions info{
      {QStringLiteral("Options CommunProduits Fichiers Internet")},
      {KS_CHAMP_OPTION(R, ActiverRegroupementJS, "Activer le regroupement des fichiers internet"),
       KS_CHAMP_OPTION(R, ActiverRegroupementCss, "Activer le regroupement des fichiers css"),
       KS_CHAMP_OPTION(R, ActiverLectureRessource,
                       "Activer la lecture des fichiers internet dans un fichier ressource"),
       KS_CHAMP_OPTION(R, InclureFichiersDebug, "Inclure les fichiers de debug"),
       KS_CHAMP_OPTION(R, ActiverStrictMode, "Activer Strict mode (js)"),
       KS_GROUPE_OPTIONS(R, Offuscateur, offuscateur)}};
  return &info;
}

TOptionsWrapperCommunProduitsFichiersInternet::TOptionsWrapperCommunProduitsFichiersInternet() {
  InitialiserRTTI(&OptionsCommunProduitsFichiersInternet, OptionsCommunProduitsFichiersInternetParDefaut);
}

KS_CLASSE_DEFINIE(TEmplacementFichiersOptions)
KS_CLASSE_DEFINIE(TOptionsWrapperRTTIBase)
KS_CLASSE_DEFINIE(TOptionsWrapperLibrairies)
KS_CLASSE_DEFINIE(TOptionsWrapperCommunProduits)
KS_CLASSE_DEFINIE(TOptionsWrapperCommunProduitsFichiersInternet)

}  // namespace ks
