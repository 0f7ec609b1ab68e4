# Weekly agenda and drag-and-drop planner: the pure rules (geometry, overlap layout, weeks, colours,
# filters) and the screens; added to the app library.
target_sources(app PRIVATE
  agenda/AgendaLayout.cpp agenda/PlannerGeometry.cpp agenda/OverlapLayout.cpp agenda/WeekArithmetic.cpp agenda/PlannerColors.cpp
  agenda/PendingFilter.cpp agenda/PlannerWeek.cpp agenda/PlannerStore.cpp agenda/DropRules.cpp agenda/PendingRow.cpp agenda/PlannerWriter.cpp
  agenda/ZDraggedView.cpp agenda/ZDropCalendar.cpp agenda/ZDropCalendarPending.cpp agenda/ZWeekCalendar.cpp agenda/AgendaArea.cpp agenda/ZDropFilter.cpp agenda/ZAccionesActividad.cpp agenda/ZWeekCalendarSending.cpp agenda/ZPopOverPendientes.cpp agenda/ZContentPopOverController.cpp
)
