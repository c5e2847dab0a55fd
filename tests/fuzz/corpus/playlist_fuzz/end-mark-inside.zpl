ab

