/*
 * Builds menu entries from a list of actions and keeps them in step with it. ConstruireMenu
 * creates an entry for each action and asks SousMenuDeCategorie for the menu to put it in, which
 * finds or makes the sub-menus on the way. From then on an action's changed signal makes its entry
 * copy the action's state, and a click travels back through OnClick to the action. Opening a menu
 * updates the actions of its entries first. The rest is a panel drawn by its owner and two setters
 * that hold back OnClick.
 */
#include "ecran/controles/ActionsMenu.h"

#include <QMenu>
#include <QPainter>

#include "core/text/RoutinesTexte.h"
#include "ecran/controles/CaseACocher.h"
#include "impression/moteur/Canevas.h"

namespace ks {

KS_CLASSE_DEFINIE(TUtilAffichageListeActions)

namespace {

// A caption as the menus compare it: without its "&" and whatever the case.
QString CaptionComparee(const QString& ACaption) {
  QString texte = ACaption;
  texte.remove(u'&');
  return texte.toCaseFolded();
}

// Gives back an event of a control when the scope ends (an exception included).
template <class TEvenement>
class TEvenementDetache {
 public:
  explicit TEvenementDetache(TEvenement& AEvenement) : FEvenement(AEvenement), FGarde(std::move(AEvenement)) {
    // A moved-from std::function may still hold its target, so the event is emptied explicitly.
    FEvenement = nullptr;
  }
  // Writes into the control's event, so the control must outlive the guard. A handler assigned
  // meanwhile is overwritten.
  ~TEvenementDetache() { FEvenement = std::move(FGarde); }
  TEvenementDetache(const TEvenementDetache&) = delete;
  TEvenementDetache& operator=(const TEvenementDetache&) = delete;

 private:
  TEvenement& FEvenement;
  TEvenement FGarde;
};

// Before AMenu shows, the actions of its entries are updated (a sub-menu
// thereby shows or hides with its entries); once per menu.
void SuivreEntrees(QMenu* AMenu) {
  // The mark is kept on the menu itself, so a second build into the same menu does not connect the
  // update twice.
  if (AMenu->property("ks_SuivreEntrees").toBool()) return;
  AMenu->setProperty("ks_SuivreEntrees", true);
  QObject::connect(AMenu, &QMenu::aboutToShow, AMenu, [AMenu] {
    for (QAction* entree : AMenu->actions())
      if (auto* item = dynamic_cast<TQSMenuItem*>(entree); item && item->Action()) item->Action()->Update();
  });
}

}  // namespace

TActionMenu::TActionMenu(const QString& ACaption, QObject* AParent) : QAction(ACaption, AParent) {}

void TActionMenu::SetImageIndex(int AIndex) {
  if (AIndex == FImageIndex) return;
  FImageIndex = AIndex;
  // QAction knows nothing of this index, so the signal that makes the entry copy it is sent by
  // hand.
  emit changed();
}

void TActionMenu::Update() {
  if (OnUpdate) OnUpdate(this);
}

TActionMenu* TListeActions::Ajouter(TActionMenu* AAction) {
  // The list deletes the action as its QObject parent. FActions keeps the bare pointer, so an
  // action must not be deleted before its list.
  AAction->setParent(this);
  FActions.push_back(AAction);
  return AAction;
}

TQSMenuItem::TQSMenuItem(const QString& ACaption, QObject* AParent) : TMenuItem(ACaption, AParent) {}

void TQSMenuItem::SetAction(TActionMenu* AAction) {
  // Cuts every link from the former action to this entry; otherwise its later changes would still
  // call Synchroniser, which now reads the new action.
  if (FAction) QObject::disconnect(FAction, nullptr, this, nullptr);
  FAction = AAction;
  OnClick = nullptr;
  if (!AAction) return;
  QObject::connect(AAction, &QAction::changed, this, [this] { Synchroniser(); });
  // The action may die before the entry. With FAction cleared, a later click or synchronisation
  // does nothing.
  QObject::connect(AAction, &QObject::destroyed, this, [this] { FAction = nullptr; });
  // A sub-menu's entry opens its menu; any other runs its action.
  if (!dynamic_cast<THackedAction*>(AAction))
    OnClick = [this](TMenuItem*) {
      if (FAction) FAction->trigger();
    };
  // Copies the state at once, since changed only reports what happens from here on.
  Synchroniser();
}

void TQSMenuItem::Synchroniser() {
  if (!FAction) return;
  SetCaption(FAction->text());
  setVisible(FAction->isVisible());
  setEnabled(FAction->isEnabled());
  SetChecked(FAction->isChecked());
  SetImageIndex(FAction->ImageIndex());
}

bool THackedAction::MettreAJourVisibilite() {
  if (!FMenuItem) return false;
  // Hidden first, so that the two false answers below leave the sub-menu hidden. The search stops
  // at the first visible entry, and the entries after it are not updated here.
  setVisible(false);
  QMenu* sousMenu = FMenuItem->menu();
  if (!sousMenu) return false;
  for (QAction* enfant : sousMenu->actions()) {
    if (auto* item = dynamic_cast<TQSMenuItem*>(enfant); item && item->Action()) item->Action()->Update();
    if (enfant->isVisible()) {
      setVisible(true);
      return true;
    }
  }
  return false;
}

void THackedAction::Update() {
  TActionMenu::Update();
  if (!isVisible()) MettreAJourVisibilite();
}

void TUtilAffichageListeActions::AjouterListeImage(TListeImagesMenu* AListeImages, QMenu* AMenuPere) {
  auto* popup = dynamic_cast<TQSPopupMenu*>(AMenuPere);
  // Pictures the menu already has are kept, so the first list built into a menu decides them.
  if (AListeImages && popup && !popup->Images()) popup->SetImages(AListeImages);
}

bool TUtilAffichageListeActions::AjouterSeparateur(QMenu* AMenuPere, int APosition) {
  const QList<QAction*> items = AMenuPere->actions();
  const int derniere = int(items.size()) - 1;
  // With four entries, position 3 is the last: entry 3 is looked at and the separator appended.
  // Position 2 looks at entry 1, and the separator goes between entries 1 and 2. An empty menu
  // gives -1 and is refused below.
  const int regardee = APosition == derniere ? APosition : APosition - 1;
  if (regardee < 0 || regardee > derniere) return false;
  if (items[regardee]->text() == QStringLiteral("-") || items[regardee]->isSeparator()) return false;
  auto* separateur = new TQSMenuItem(QStringLiteral("-"), AMenuPere);
  if (APosition == derniere)
    AMenuPere->addAction(separateur);
  else
    AMenuPere->insertAction(items[APosition], separateur);
  return true;
}

int TUtilAffichageListeActions::ExtraireIndiceImage(QString& ATitre) {
  const int chevron = int(ATitre.indexOf(u'<'));
  if (chevron < 0) return -1;
  QString reste = ATitre.mid(chevron + 1);
  // The title is cut before the number is read, so it loses its "<" part even when the answer is
  // -1.
  ATitre.truncate(chevron);
  if (reste.isEmpty()) return -1;
  // Drops the closing character without checking which it is: "Export<12>" leaves "12>", then
  // "12".
  reste.chop(1);
  int32_t indice = -1;
  return TryStrToInt(reste, indice) ? indice : -1;
}

std::vector<TUtilAffichageListeActions::TypeInfoCategorie> TUtilAffichageListeActions::DecouperCategorie(
    const QString& ACategorie) {
  std::vector<TypeInfoCategorie> niveaux;
  const int barre = int(ACategorie.indexOf(u'/'));
  // "Menu/" ends at its only slash and gives no level, like "Menu".
  if (barre < 0 || barre == ACategorie.size() - 1) return niveaux;
  for (const QString& partie : ACategorie.mid(barre + 1).split(u'/')) {
    TypeInfoCategorie niveau;
    niveau.FTitre = partie;
    // The title must be set first, as the extraction shortens it in place: "Outils<3>" becomes
    // "Outils" with image 3.
    niveau.FIndiceImage = ExtraireIndiceImage(niveau.FTitre);
    niveaux.push_back(niveau);
  }
  return niveaux;
}

QMenu* TUtilAffichageListeActions::SousMenuDeCategorie(TListeActions& AListeActions, const QString& ACategorie,
                                                        int APosition, QMenu* AMenuPere) {
  QMenu* courant = AMenuPere;
  int place = APosition;
  for (const TypeInfoCategorie& niveau : DecouperCategorie(ACategorie)) {
    TQSMenuItem* trouve = nullptr;
    for (QAction* enfant : courant->actions())
      if (auto* item = dynamic_cast<TQSMenuItem*>(enfant);
          item && CaptionComparee(item->Caption()) == CaptionComparee(niveau.FTitre)) {
        // The first match wins and keeps its own image; an image number in a later category is
        // ignored.
        trouve = item;
        break;
      }
    if (!trouve) {
      trouve = new TQSMenuItem(niveau.FTitre, courant);
      auto* action = new THackedAction(niveau.FTitre);
      AListeActions.Ajouter(action);
      action->SetImageIndex(niveau.FIndiceImage);
      // Set before MettreAJourVisibilite, which reaches the sub-menu through this entry.
      action->SetMenuItem(trouve);
      trouve->SetAction(action);
      const QList<QAction*> items = courant->actions();
      if (place >= int(items.size()) - 1)
        courant->addAction(trouve);
      else
        courant->insertAction(items[place], trouve);
      SuivreEntrees(trouve->SousMenu());
      // A new sub-menu has no entries yet, so this hides it. ConstruireMenu looks again once they
      // are in.
      action->MettreAJourVisibilite();
    }
    courant = trouve->SousMenu();
    // APosition only has a meaning in the outer menu; deeper levels count from their own start.
    place = 0;
  }
  return courant;
}

int TUtilAffichageListeActions::ConstruireMenu(TListeActions& AListeActions, QMenu* AMenuPere, bool AAvecSeparateur) {
  // Index of the last entry, -1 for an empty menu.
  int position = int(AMenuPere->actions().size()) - 1;
  int nombre = 0;
  AjouterListeImage(AListeActions.Images(), AMenuPere);
  SuivreEntrees(AMenuPere);
  if (AAvecSeparateur && AjouterSeparateur(AMenuPere, position)) {
    ++position;
    ++nombre;
  }
  QMenu* precedent = AMenuPere;
  // The sub-menus' own actions join the list as it is built: only the first ones are entries.
  const std::vector<TActionMenu*> actions = AListeActions.Actions();
  for (TActionMenu* action : actions) {
    // AMenuPere owns the entry even when it is shown in a sub-menu, because addAction does not
    // take ownership.
    auto* item = new TQSMenuItem(QString(), AMenuPere);
    item->SetAction(action);
    // Updated before the caption is read, so an OnUpdate that changes the text to or from "-"
    // decides where the entry goes. A "-" stays in AMenuPere whatever its category.
    action->Update();
    QMenu* cible = item->Caption() == QStringLiteral("-")
                       ? AMenuPere
                       : SousMenuDeCategorie(AListeActions, action->Category(), position, AMenuPere);
    if (cible != precedent && cible != AMenuPere) {
      ++position;
      ++nombre;
    }
    precedent = cible;
    cible->addAction(item);
    if (cible == AMenuPere) {
      ++position;
      ++nombre;
    }
  }
  // The sub-menus' visibility once their entries are in.
  for (TActionMenu* action : AListeActions.Actions())
    if (auto* sousMenu = dynamic_cast<THackedAction*>(action)) sousMenu->Update();
  return nombre;
}

void TGraphicPanel::paintEvent(QPaintEvent*) {
  if (!OnPaint) return;
  QPainter peintre(this);
  TCanvas canevas(&peintre);
  // The canvas lives on this stack frame, so the pointer is only lent to OnPaint and cleared after
  // it.
  FCanvas = &canevas;
  OnPaint(this);
  FCanvas = nullptr;
}

void ModifierCheckedSansEvenement(TQSSkinRadioButton* ABouton, bool AValeur) {
  // Holds OnClick until the function returns, so SetChecked finds no handler to call.
  TEvenementDetache garde(ABouton->OnClick);
  ABouton->SetChecked(AValeur);
}

void ModifierEtatSansEvenement(TQSSkinCheckBox* ACase, bool AValeur) {
  TEvenementDetache garde(ACase->OnClick);
  ACase->SetState(AValeur ? TCheckBoxState::cbChecked : TCheckBoxState::cbUnchecked);
}

}  // namespace ks
